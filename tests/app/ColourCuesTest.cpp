// Every puzzle whose pieces differ in colour must also tell them apart to a
// player who sees red and green alike. Each puzzle's screen is played on the
// headless engine, drawn by the SDL software renderer, and seen through the
// two common dichromacies; the pieces that must be told apart then still
// differ in their marks: their light-and-dark patterns, each taken relative
// to its own mean and contrast, so a piece that differs only by hue or by an
// even shade of colour fails. The simulated screens are written beside the
// tests (colour_cues/*.png) for looking at.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/Registration.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessGame.h"
#include "platform/sdl/SdlAssetSource.h"
#include "platform/sdl/SdlRenderDevice.h"
#include "platform/sdl/SdlSystem.h"
#include "platform/world/SpriteRenderer.h"
#include "tests/support/TempFolder.h"

namespace {

using platform::Rect;
using platform::RgbImage;
using Matrix = std::array<std::array<double, 3>, 3>;

// Dichromat vision at full severity, from the physiologically based model of
// colour vision deficiency (IEEE Transactions on Visualization and Computer
// Graphics, 2009); the matrices act on linear RGB.
constexpr Matrix Deuteranopia{{{0.367322, 0.860646, -0.227968},
                               {0.280085, 0.672501, 0.047413},
                               {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix Protanopia{{{0.152286, 1.052583, -0.204868},
                             {0.114503, 0.786281, 0.099216},
                             {-0.003882, -0.048116, 1.051998}}};

double ToLinear(std::uint8_t v) {
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

std::uint8_t ToSrgb(double c) {
    c = std::clamp(c, 0.0, 1.0);
    const double v = c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
    return static_cast<std::uint8_t>(std::lround(v * 255));
}

// The pixels of `box` (all of the image by default) as a dichromat sees them.
RgbImage Simulate(const RgbImage& image, const Matrix& m, Rect box = {}) {
    if (box.width <= 0)
        box = {0, 0, static_cast<float>(image.width), static_cast<float>(image.height)};
    const int x0 = std::clamp(static_cast<int>(box.x), 0, image.width);
    const int y0 = std::clamp(static_cast<int>(box.y), 0, image.height);
    const int x1 = std::clamp(static_cast<int>(box.x + box.width), x0, image.width);
    const int y1 = std::clamp(static_cast<int>(box.y + box.height), y0, image.height);
    RgbImage out{x1 - x0, y1 - y0, {}};
    out.pixels.reserve(static_cast<std::size_t>(out.width * out.height * 3));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const auto p = image.At(x, y);
            const double rgb[3] = {ToLinear(p.r), ToLinear(p.g), ToLinear(p.b)};
            for (int row = 0; row < 3; ++row)
                out.pixels.push_back(
                    ToSrgb(m[row][0] * rgb[0] + m[row][1] * rgb[1] + m[row][2] * rgb[2]));
        }
    return out;
}

// A piece's light and dark on a Grid x Grid raster of its box: the lightness
// (L*) of each cell, less the cells' mean, over their spread. Two pieces of
// one shape in two colours give the same pattern; a mark of its own changes it.
constexpr int Grid = 32;
using Pattern = std::vector<double>;

Pattern PatternOf(const RgbImage& image) {
    Pattern cells(Grid * Grid, 0.0);
    std::vector<int> counts(Grid * Grid, 0);
    const int x0 = 0, y0 = 0, x1 = image.width, y1 = image.height;
    if (x1 < Grid || y1 < Grid) ADD_FAILURE() << "a piece of " << x1 << "x" << y1 << " pixels";
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const auto p = image.At(x, y);
            const double luminance =
                0.2126 * ToLinear(p.r) + 0.7152 * ToLinear(p.g) + 0.0722 * ToLinear(p.b);
            const double lightness =
                luminance > 0.008856 ? 116 * std::cbrt(luminance) - 16 : 903.3 * luminance;
            const int cell = (y - y0) * Grid / (y1 - y0) * Grid + (x - x0) * Grid / (x1 - x0);
            cells[cell] += lightness;
            ++counts[cell];
        }
    double mean = 0;
    for (int i = 0; i < Grid * Grid; ++i) mean += cells[i] /= std::max(1, counts[i]);
    mean /= Grid * Grid;
    double spread = 0;
    for (double c : cells) spread += (c - mean) * (c - mean);
    spread = std::sqrt(spread / (Grid * Grid));
    for (double& c : cells) c = (c - mean) / std::max(spread, 1.0);
    return cells;
}

// How far apart two patterns are where they differ most: the mean difference
// of the eighth of the cells that differ most, so a mark that covers a small
// part of a piece counts in full and a faint shading over all of it does not.
double Distance(const Pattern& a, const Pattern& b) {
    std::vector<double> d(a.size());
    for (std::size_t i = 0; i < a.size(); ++i) d[i] = std::abs(a[i] - b[i]);
    const std::size_t most = d.size() / 25;
    std::partial_sort(d.begin(), d.begin() + static_cast<std::ptrdiff_t>(most), d.end(),
                      std::greater<>());
    double sum = 0;
    for (std::size_t i = 0; i < most; ++i) sum += d[i];
    return sum / static_cast<double>(most);
}

// Below this the two patterns are one shape.
constexpr double Apart = 1.2;

struct Piece {
    std::string name;  // an object's path, or a label for a box of the backdrop
    Rect box{};        // empty: the object's picture
};

struct PuzzleScreen {
    std::string scene;
    std::vector<std::string> shown;          // objects made visible first (covers lifted)
    std::vector<std::string> hidden;         // objects taken away first
    std::vector<std::vector<Piece>> groups;  // within a group, every two must differ
};

std::vector<Piece> Objects(std::initializer_list<const char*> paths) {
    std::vector<Piece> pieces;
    for (const char* p : paths) pieces.push_back({p});
    return pieces;
}

// The colour band above the bookshelf: one box per book, left to right.
std::vector<Piece> Band() {
    std::vector<Piece> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back({"band " + std::to_string(i + 1),
                         {690.0f + 108.0f * static_cast<float>(i), 150, 100, 70}});
    return cells;
}

const PuzzleScreen Screens[] = {
    // The books and the band that gives their order.
    {"Flower_Bookshelf",
     {},
     {},
     {Objects({"Shelf/Tile1", "Shelf/Tile2", "Shelf/Tile3", "Shelf/Tile4", "Shelf/Tile5"}),
      Band()}},
    // The four vases, the four flowers that go in them (the violet's niche and
    // the hydrangea's basket opened), and the board's pieces with the grey
    // one and the same piece dyed.
    {"Flower_main",
     {"DyeBowl/DyeBowlSoak/PuzzlePiece02"},
     {"NicheCover", "BasketCover"},
     {Objects({"VaseRed", "VaseBlue", "VasePurple", "VaseWhite"}),
      Objects({"Rose", "Hydrangea", "PressedViolet", "Lily"}),
      Objects({"PuzzlePiece01", "PuzzlePiece02Grey", "DyeBowl/DyeBowlSoak/PuzzlePiece02",
               "PuzzlePiece03", "PuzzlePiece04", "PuzzlePiece05"})}},
    // The painting's nine tiles.
    {"Flower_Color",
     {},
     {},
     {Objects({"Board/Tile1", "Board/Tile2", "Board/Tile3", "Board/Tile4", "Board/Tile5",
               "Board/Tile6", "Board/Tile7", "Board/Tile8", "Board/Tile9"})}},
};

// A piece as the player sees it: its own picture, on an even grey so that what
// lies around it in the room does not count; or a box of the screen itself.
struct Seen {
    RgbImage image;
    Rect box;
};

Seen Look(platform::SdlRenderDevice& screen, platform::Scene& scene, const Piece& piece,
          const RgbImage& whole) {
    if (piece.box.width > 0) return {whole, piece.box};
    platform::SceneObject* object = scene.Find(piece.name);
    auto* renderer = object ? object->GetComponent<platform::SpriteRenderer>() : nullptr;
    if (!renderer || !renderer->sprite) {
        ADD_FAILURE() << scene.Name() << ": " << piece.name << " shows no picture";
        return {whole, {}};
    }
    const platform::Vector2 size = renderer->DrawSize();
    const platform::Vector3 at = object->Position();
    platform::DrawCommand grey, drawn;
    grey.kind = platform::DrawCommand::Kind::FilledRect;
    grey.destination = {0, 0, 1920, 1080};
    grey.color = {0.5f, 0.5f, 0.5f, 1};
    drawn.sprite = renderer->sprite;
    drawn.color = renderer->color;
    drawn.destination = {at.x - size.x / 2, at.y - size.y / 2, size.x, size.y};
    screen.Draw({grey, drawn});
    Seen seen{{}, drawn.destination};
    std::string error;
    EXPECT_TRUE(screen.ReadPixels(seen.image, error)) << error;
    return seen;
}

TEST(ColourCues, ThePiecesOfEveryColourPuzzleDifferInTheirMarksToDichromats) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    platform::SdlSystem sdl;
    ASSERT_TRUE(sdl.Ok());
    platform::SdlAssetSource assets{ASSETS_DIR};
    std::string error;
    // The reference frame itself: a window pixel is a reference pixel.
    auto screen = platform::SdlRenderDevice::Create({1920, 1080, false}, assets, error);
    ASSERT_TRUE(screen) << error;
    const std::filesystem::path out = std::filesystem::current_path() / "colour_cues";
    std::filesystem::create_directories(out);

    for (const PuzzleScreen& puzzle : Screens) {
        testsupport::TempFolder folder;
        platform::HeadlessGame game{{ASSETS_DIR, folder.Path(), 1.0 / 60}};
        platform::Engine& engine = game.GetEngine();
        RegisterAllTypes(engine.Types());
        engine.GetInput().SetWindowSize(1920, 1080);
        platform::Scene* scene = engine.LoadSceneNow(puzzle.scene);
        ASSERT_TRUE(scene) << puzzle.scene;
        engine.SetActiveScene(scene);
        game.Step(3);
        for (const auto& path : puzzle.shown)
            for (platform::SceneObject* o = scene->Find(path); o; o = o->Parent())
                o->SetActive(true);
        for (const auto& path : puzzle.hidden) {
            platform::SceneObject* o = scene->Find(path);
            ASSERT_TRUE(o) << puzzle.scene << ": no " << path;
            o->SetActive(false);
        }
        game.Step();
        screen->Draw(engine.BuildDrawList());
        RgbImage seen;
        ASSERT_TRUE(screen->ReadPixels(seen, error)) << error;
        ASSERT_EQ(seen.width, 1920);

        std::vector<std::vector<Seen>> groups;
        for (const auto& group : puzzle.groups) {
            groups.emplace_back();
            for (const Piece& piece : group)
                groups.back().push_back(Look(*screen, *scene, piece, seen));
        }
        const struct {
            const char* name;
            const Matrix& matrix;
        } visions[] = {{"deuteranopia", Deuteranopia}, {"protanopia", Protanopia}};
        for (const auto& vision : visions) {
            const std::string file = (out / (puzzle.scene + "_" + vision.name + ".png")).string();
            EXPECT_TRUE(platform::SavePng(Simulate(seen, vision.matrix), file, error)) << error;
            for (std::size_t g = 0; g < groups.size(); ++g) {
                const auto& group = puzzle.groups[g];
                std::vector<Pattern> patterns;
                for (const Seen& piece : groups[g])
                    patterns.push_back(PatternOf(Simulate(piece.image, vision.matrix, piece.box)));
                for (std::size_t i = 0; i < group.size(); ++i)
                    for (std::size_t j = i + 1; j < group.size(); ++j) {
                        const double d = Distance(patterns[i], patterns[j]);
                        EXPECT_GT(d, Apart) << puzzle.scene << ", " << vision.name << ": "
                                            << group[i].name << " and " << group[j].name
                                            << " differ only by colour (" << d << "); see " << file;
                    }
            }
        }
    }
}

}  // namespace
