// Every SVG of the game draws with the game's loader as it does with a full
// SVG renderer (rsvg-convert), so a picture that uses what the loader cannot
// draw (gradients in fractions, dashes on ellipses, filters, text...) fails
// here and not in front of a player.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/platform/TestSupport.h"
#include "tests/support/ReferenceTool.h"

namespace {

namespace fs = std::filesystem;

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

Surface Rgba(SDL_Surface* s) {
    Surface owned(s);
    if (!owned) return nullptr;
    return Surface(SDL_ConvertSurfaceFormat(owned.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The picture's own size from its width and height attributes, scaled down to
// at most 480 pixels wide so the comparison stays quick.
bool DrawSize(const std::string& text, int& w, int& h) {
    std::smatch m;
    if (!std::regex_search(
            text, m, std::regex(R"re(<svg[^>]*?\swidth="([\d.]+)"[^>]*?\sheight="([\d.]+)")re")))
        return false;
    const double sw = std::stod(m[1]), sh = std::stod(m[2]);
    const double scale = std::min(1.0, 480.0 / sw);
    w = std::max(1, static_cast<int>(sw * scale + 0.5));
    h = std::max(1, static_cast<int>(sh * scale + 0.5));
    return true;
}

struct Difference {
    double mean = 0;      // mean absolute difference of premultiplied channels, 0..255
    double farShare = 0;  // share of pixels where a channel differs by more than 96
};

Difference Compare(SDL_Surface* a, SDL_Surface* b) {
    Difference d;
    const int w = std::min(a->w, b->w), h = std::min(a->h, b->h);
    double sum = 0;
    long far = 0;
    for (int y = 0; y < h; ++y) {
        const auto* pa = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
        const auto* pb = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
        for (int x = 0; x < w; ++x) {
            int worst = 0;
            for (int c = 0; c < 4; ++c) {
                const int alphaA = pa[x * 4 + 3], alphaB = pb[x * 4 + 3];
                const int va = c == 3 ? alphaA : pa[x * 4 + c] * alphaA / 255;
                const int vb = c == 3 ? alphaB : pb[x * 4 + c] * alphaB / 255;
                sum += std::abs(va - vb);
                worst = std::max(worst, std::abs(va - vb));
            }
            if (worst > 96) ++far;
        }
    }
    d.mean = sum / (4.0 * w * h);
    d.farShare = static_cast<double>(far) / (static_cast<double>(w) * h);
    return d;
}

TEST(SvgDrawing, EveryPictureDrawsAsTheReferenceRendererDrawsIt) {
    REQUIRE_REFERENCE_TOOL(std::system("rsvg-convert --version > /dev/null 2>&1") == 0,
                           "rsvg-convert (librsvg2-bin)");
    testsupport::TempFolder folder;
    int checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(ASSETS_DIR) / "images")) {
        if (entry.path().extension() != ".svg") continue;
        const std::string name = fs::relative(entry.path(), ASSETS_DIR).string();
        const std::string text = ReadFile(entry.path());
        int w = 0, h = 0;
        ASSERT_TRUE(DrawSize(text, w, h)) << name << ": no width and height on <svg>";
        SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
        Surface game = Rgba(IMG_LoadSizedSVG_RW(rw, w, h));
        SDL_RWclose(rw);
        ASSERT_TRUE(game) << name << ": the game's loader drew nothing";
        const std::string png = folder.Path() + "/ref.png";
        const std::string command = "rsvg-convert -w " + std::to_string(w) + " -h " +
                                    std::to_string(h) + " '" + entry.path().string() + "' -o '" +
                                    png + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << name << ": rsvg-convert failed";
        Surface reference = Rgba(IMG_Load(png.c_str()));
        ASSERT_TRUE(reference) << name;
        const Difference d = Compare(game.get(), reference.get());
        EXPECT_LT(d.mean, 6.0) << name << " draws differently in the game (mean difference "
                               << d.mean << ")";
        EXPECT_LT(d.farShare, 0.02) << name << " draws differently in the game ("
                                    << d.farShare * 100 << "% of its pixels far off)";
        ++checked;
    }
    EXPECT_GT(checked, 0) << "no SVG found under " << ASSETS_DIR << "/images";
}

}  // namespace
