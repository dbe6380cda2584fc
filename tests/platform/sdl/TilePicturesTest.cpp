// The tile-swap boards of the game judge the tiles' order: two tiles that
// look alike would let a picture that looks whole be refused. Every tile of a
// board must look different from the others, drawn as the game draws it.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Draws each tile of every swap board found in the scene files and compares the tiles pixel by
// pixel, two at a time. A board is a component that has both "tiles" and "correctString"; each
// tile path is looked up from the scene's root objects, and the sprite named there is drawn into
// an RGBA surface. Surfaces are owned by smart pointers, so they stay alive until all pairs of
// their board are compared.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Surface Draw(const std::string& picture) {
    const std::string text = ReadFile(fs::path(ASSETS_DIR) / picture);
    // The stream reads straight from text's memory, so text has to outlive the load. The loader
    // leaves the stream open, hence the close below, which comes before the null check so a failed
    // load closes it too.
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    Surface drawn(IMG_LoadSizedSVG_RW(rw, 96, 96));
    SDL_RWclose(rw);
    if (!drawn) return nullptr;
    return Surface(SDL_ConvertSurfaceFormat(drawn.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

// Mean absolute difference of the colour channels, 0..255.
double MeanDifference(const SDL_Surface& a, const SDL_Surface& b) {
    // Bounds come from a, so b must be at least as large. Every fourth byte is alpha and is
    // skipped.
    double sum = 0;
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w * 4; ++x)
            if (x % 4 != 3)
                sum += std::abs(static_cast<const Uint8*>(a.pixels)[y * a.pitch + x] -
                                static_cast<const Uint8*>(b.pixels)[y * b.pitch + x]);
    return sum / (3.0 * a.w * a.h);
}

// The object at `path` below the scene's objects.
const nlohmann::json* Find(const nlohmann::json& objects, const std::string& path) {
    // For "Board/T1" the first call matches "Board" and searches its children for "T1"; without a
    // slash, substr takes the whole path.
    const auto slash = path.find('/');
    const std::string name = path.substr(0, slash);
    for (const auto& object : objects)
        if (object.value("name", "") == name) {
            if (slash == std::string::npos) return &object;
            return object.contains("children") ? Find(object["children"], path.substr(slash + 1))
                                               : nullptr;
        }
    return nullptr;
}

TEST(TilePictures, NoTwoTilesOfABoardLookAlike) {
    int boards = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(ASSETS_DIR) / "scenes")) {
        // Parsing allows comments and does not throw: a file that fails to parse gives a discarded
        // value, which contains no "objects" and is skipped.
        const nlohmann::json scene =
            nlohmann::json::parse(ReadFile(entry.path()), nullptr, false, true);
        if (!scene.contains("objects")) continue;
        // A std::function so the lambda can call itself on children. A failed ASSERT inside leaves
        // only the current call.
        std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& object) {
            for (const auto& component : object.value("components", nlohmann::json::array())) {
                if (!component.contains("tiles") || !component.contains("correctString")) continue;
                ++boards;
                std::vector<std::pair<std::string, Surface>> tiles;
                for (const auto& path : component["tiles"]) {
                    const nlohmann::json* tile = Find(scene["objects"], path.get<std::string>());
                    ASSERT_TRUE(tile) << entry.path() << ": " << path;
                    for (const auto& c : tile->value("components", nlohmann::json::array()))
                        if (c.value("type", "") == "SpriteRenderer") {
                            tiles.emplace_back(c["sprite"].get<std::string>(),
                                               Draw(c["sprite"].get<std::string>()));
                            ASSERT_TRUE(tiles.back().second) << tiles.back().first;
                        }
                }
                for (std::size_t i = 0; i < tiles.size(); ++i)
                    for (std::size_t j = i + 1; j < tiles.size(); ++j) {
                        // If a quarter of the pixels differ by 16 in each colour channel, the mean
                        // is exactly 4.0, which still fails.
                        EXPECT_GT(MeanDifference(*tiles[i].second, *tiles[j].second), 4.0)
                            << tiles[i].first << " and " << tiles[j].first << " look alike";
                    }
            }
            for (const auto& child : object.value("children", nlohmann::json::array())) walk(child);
        };
        for (const auto& object : scene["objects"]) walk(object);
    }
    // Without this, finding no boards would pass.
    EXPECT_GT(boards, 0);
}

}  // namespace
