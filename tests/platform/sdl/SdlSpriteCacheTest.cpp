// A picture drawn only in part (the part a window shows of a backdrop bigger
// than it) has the same pixels as that part of the whole picture.
#include "platform/sdl/SdlSpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/platform/sdl/SdlTestSupport.h"

namespace {

using platform::SdlSpriteCache;

sdltest::DummyDrivers drivers;

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

Surface Draw(const std::string& svg, int width, int height) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    Surface drawn(IMG_LoadSizedSVG_RW(rw, width, height));
    SDL_RWclose(rw);
    if (!drawn) return nullptr;
    return Surface(SDL_ConvertSurfaceFormat(drawn.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

std::string ReadAsset(const std::string& path) {
    std::ifstream in(std::string(ASSETS_DIR) + "/" + path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(SpriteCacheParts, APartIsDrawnWithThePixelsOfThatPartOfTheWhole) {
    struct Case {
        const char* what;
        std::string svg;
        int width, height;
        SDL_Rect part;
    };
    const std::string shapes =
        R"(<circle cx="50" cy="40" r="30" fill="#c04020"/><rect x="10" y="60" width="70" )"
        R"(height="15" fill="#2040c0"/><path d="M0 0 L100 80" stroke="#ffffff" stroke-width="3"/>)";
    const Case cases[] = {
        // A room: 2520x1440 with the frame in the middle, as a 1280x720 window shows it.
        {"a room", ReadAsset("images/bedroom/room.svg"), 1680, 960, {200, 120, 1280, 720}},
        // Drawn at twice its sizes (in px), the viewBox (in commas) reaching past the shapes.
        {"a viewBox at an offset",
         R"(<svg viewBox="-5,-4,110,88" xmlns="http://www.w3.org/2000/svg" height="44px" )"
         R"(width="55px">)" +
             shapes + "</svg>",
         600,
         400,
         {90, 13, 401, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.svg.empty());
        // As the cache draws it: a margin more on each side, not shown.
        constexpr int m = SdlSpriteCache::PartMargin;
        const SDL_Rect drawn{c.part.x - m, c.part.y - m, c.part.w + 2 * m, c.part.h + 2 * m};
        const std::string cropped = SdlSpriteCache::CroppedSvg(c.svg, c.width, c.height, drawn);
        ASSERT_FALSE(cropped.empty());
        Surface whole = Draw(c.svg, c.width, c.height), part = Draw(cropped, drawn.w, drawn.h);
        ASSERT_TRUE(whole && part);
        EXPECT_NEAR(part->w, drawn.w, 1);
        EXPECT_NEAR(part->h, drawn.h, 1);
        int worst = 0;
        double sum = 0;
        for (int y = 0; y < c.part.h; ++y)
            for (int x = 0; x < c.part.w; ++x) {
                const auto* a = static_cast<const Uint8*>(whole->pixels) +
                                (c.part.y + y) * whole->pitch + (c.part.x + x) * 4;
                const auto* b =
                    static_cast<const Uint8*>(part->pixels) + (y + m) * part->pitch + (x + m) * 4;
                // Premultiplied: the colour of a clear pixel does not matter.
                for (int i = 0; i < 4; ++i) {
                    const int d =
                        i == 3 ? std::abs(a[3] - b[3]) : std::abs(a[i] * a[3] - b[i] * b[3]) / 255;
                    worst = std::max(worst, d);
                    sum += d;
                }
            }
        EXPECT_LE(worst, 8);
        EXPECT_LT(sum / (c.part.w * c.part.h * 4.0), 0.05);
    }
}

TEST(SpriteCacheParts, ARootItCannotRewriteIsDrawnWhole) {
    const char* shapes = R"(<rect width="10" height="10" fill="#fff"/></svg>)";
    for (std::string root : {
             std::string(R"(<svg xmlns="http://www.w3.org/2000/svg">)"),  // sized by its shapes
             std::string(R"(<svg width="50%" height="50%" viewBox="0 0 10 10">)"),
             std::string(R"(<svg width="10" height="10">)"),  // no viewBox
             std::string(R"(<svg width="10mm" height="10mm" viewBox="0 0 10 10">)"),
             std::string(R"(<svg viewBox="0 0 10" width="10" height="10">)"),
             std::string(R"(<svg viewBox="0 0 10 10" preserveAspectRatio="xMinYMin slice">)"),
             std::string(R"(<svg viewBox="0 0 10 10" width=10 height=10>)"),
             std::string(R"(<svg viewBox="0 0 10 10" width="20" height="10">)"),  // stretched
             std::string(R"(<svgx width="10" height="10">)"),
         }) {
        SCOPED_TRACE(root);
        EXPECT_EQ(SdlSpriteCache::CroppedSvg(root + shapes, 100, 100, {10, 10, 50, 50}), "");
    }
}

}  // namespace
