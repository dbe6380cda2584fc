#include "platform/sdl/SdlRenderDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>

#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "tests/platform/sdl/SdlTestSupport.h"

namespace {

using platform::Color;
using platform::DrawCommand;
using platform::DrawList;
using platform::Rect;
using platform::RgbImage;
using platform::Vector2;
using sdltest::Filled;

using RenderDeviceTest = sdltest::ScreenFixture;

platform::SpriteRef MakeSprite(std::string path, Vector2 size, bool missing = false) {
    return std::make_shared<platform::Sprite>(platform::Sprite{std::move(path), size, missing});
}

DrawCommand SpriteAt(platform::SpriteRef sprite, Rect rect, Color color = {}) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Sprite;
    c.sprite = std::move(sprite);
    c.destination = rect;
    c.color = color;
    return c;
}

// A video's picture, all grey (0x80), shown over the whole frame by `command`;
// taken off the screen's textures and freed at the end.
struct GreyVideo {
    explicit GreyVideo(platform::SdlRenderDevice& device) : screen(device) {
        frame = SDL_CreateTexture(&screen.Renderer(), SDL_PIXELFORMAT_RGB888,
                                  SDL_TEXTUREACCESS_STREAMING, 16, 9);
        if (!frame) return;
        const std::vector<Uint32> grey(16 * 9, 0x808080);
        SDL_UpdateTexture(frame, nullptr, grey.data(), 16 * 4);
        command.kind = DrawCommand::Kind::Texture;
        command.destination = {0, 0, 1920, 1080};
        command.textureId = screen.Textures().Add(*frame, true);
    }
    ~GreyVideo() {
        if (!frame) return;
        screen.Textures().Remove(command.textureId);
        SDL_DestroyTexture(frame);
    }
    GreyVideo(const GreyVideo&) = delete;
    GreyVideo& operator=(const GreyVideo&) = delete;
    platform::SdlRenderDevice& screen;
    SDL_Texture* frame = nullptr;
    DrawCommand command;
};

TEST_F(RenderDeviceTest, TheFrameIsPlacedLikeInputAndTheBleedShowsAroundIt) {
    struct Case {
        int width, height;
    };
    // 16:9, 4:3 (the bleed's full height), wider than 21:9 (past the bleed), and odd.
    for (Case c : {Case{960, 540}, Case{960, 720}, Case{1280, 540}, Case{1001, 700}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        auto screen = OpenScreen(c.width, c.height);
        ASSERT_TRUE(screen);
        platform::Input input;
        input.SetWindowSize(c.width, c.height);
        const Rect square{100, 100, 200, 200};
        // The red rectangle reaches past the frame's left edge, and past the bleed's.
        RgbImage image = Shot(*screen, {Filled({-500, -400, 2420, 1880}, {1, 0, 0, 1}),
                                        Filled(square, {0, 1, 0, 1})});

        const RgbImage::Pixel red{255, 0, 0}, green{0, 255, 0}, black{0, 0, 0};
        auto shown = [&](Vector2 reference) {
            const Vector2 p = input.ReferenceToScreen(reference);
            return p.x >= 0 && p.y >= 0 && p.x < c.width && p.y < c.height;
        };
        auto at = [&](Vector2 reference) {
            Vector2 p = input.ReferenceToScreen(reference);
            return image.At(static_cast<int>(p.x), static_cast<int>(p.y));
        };
        EXPECT_EQ(at({200, 200}), green);
        EXPECT_EQ(at({101, 101}), green);
        EXPECT_EQ(at({98, 98}), red);
        EXPECT_EQ(at({302, 200}), red);
        EXPECT_EQ(at({1, 1}), red);
        EXPECT_EQ(at({1918, 1078}), red);
        // In the margin: what is drawn there inside the bleed, black past it.
        const std::pair<Vector2, RgbImage::Pixel> margins[] = {{{-20, 540}, red},
                                                               {{-310, 540}, black},
                                                               {{1940, 540}, black},
                                                               {{960, -20}, red},
                                                               {{960, 1260}, black}};
        for (const auto& [point, colour] : margins) {
            if (shown(point)) {
                EXPECT_EQ(at(point), colour) << point.x << "," << point.y;
            }
        }
    }
}

// A scene picture that covers only the frame is continued softly into a
// wider window's margins: its own colour, a little darker, never black.
TEST_F(RenderDeviceTest, APictureWithoutBleedIsContinuedIntoTheMargins) {
    folder.Write(
        "images/blue.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="9" viewBox="0 0 16 9">)"
        R"(<rect width="16" height="9" fill="#3060c0"/></svg>)");
    auto screen = OpenScreen(1260, 540);
    ASSERT_TRUE(screen);
    platform::Input input;
    input.SetWindowSize(1260, 540);
    auto sprite = MakeSprite("images/blue.svg", {16, 9});
    RgbImage image = Shot(*screen, {SpriteAt(sprite, {0, 0, 1920, 1080})});
    const auto inside = image.At(630, 270);
    EXPECT_EQ(inside, (RgbImage::Pixel{0x30, 0x60, 0xc0}));
    for (int x : {5, 1255}) {
        const auto margin = image.At(x, 270);
        SCOPED_TRACE(x);
        EXPECT_GT(margin.b, 100);
        EXPECT_LT(margin.b, inside.b);
        EXPECT_GT(margin.b, margin.r);
    }
}

// Left half red, right half blue; drawn far larger than its native 20x20.
const char* HalvesSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20" viewBox="0 0 20 20">)"
    R"(<rect x="0" y="0" width="10" height="20" fill="#ff0000"/><rect x="10" y="0" width="10" height="20" fill="#0000ff"/></svg>)";

TEST_F(RenderDeviceTest, SvgIsRasterisedSharpAtEachDrawnSize) {
    folder.Write("images/halves.svg", HalvesSvg);
    auto screen = OpenScreen(1920, 1080);
    ASSERT_TRUE(screen);
    auto sprite = MakeSprite("images/halves.svg", {20, 20});
    // The same sprite at two sizes in one frame, then a frame with only the larger.
    for (const DrawList& list :
         {DrawList{SpriteAt(sprite, {100, 100, 400, 400}), SpriteAt(sprite, {600, 100, 800, 800})},
          DrawList{SpriteAt(sprite, {600, 100, 800, 800})}}) {
        RgbImage image = Shot(*screen, list);
        for (Rect r : {Rect{100, 100, 400, 400}, Rect{600, 100, 800, 800}}) {
            if (list.size() == 1 && r.x == 100) continue;
            const int row = static_cast<int>(r.y + r.height / 2);
            int mixed = 0;
            for (int x = static_cast<int>(r.x) + 2; x < static_cast<int>(r.x + r.width) - 2; ++x) {
                auto p = image.At(x, row);
                if (!(p == RgbImage::Pixel{255, 0, 0}) && !(p == RgbImage::Pixel{0, 0, 255}))
                    ++mixed;
            }
            // A picture scaled up from a small raster smears the edge over many pixels.
            EXPECT_LE(mixed, 1) << "blurred edge in the " << r.width << "-pixel copy";
            EXPECT_EQ(image.At(static_cast<int>(r.x + r.width / 4), row),
                      (RgbImage::Pixel{255, 0, 0}));
            EXPECT_EQ(image.At(static_cast<int>(r.x + r.width * 3 / 4), row),
                      (RgbImage::Pixel{0, 0, 255}));
        }
    }
}

// An SVG's text is shared by the pictures of it being made together, and given
// back once they are made or given up: another size reads the file again, and
// shows the same picture.
TEST_F(RenderDeviceTest, AnSvgIsReadOnceForThePicturesMadeTogetherAndAgainWhenAskedLater) {
    folder.Write("images/halves.svg", HalvesSvg);
    sdltest::CountingAssets counted{folder.Path()};
    std::string error;
    auto screen = platform::SdlRenderDevice::Create({1920, 1080, false}, counted, error);
    ASSERT_TRUE(screen) << error;
    auto sprite = MakeSprite("images/halves.svg", {20, 20});
    int& reads = counted.reads["images/halves.svg"];
    platform::SdlSpriteCache& cache = screen->Sprites();
    Shot(*screen, {});  // the first frame takes the window's size
    cache.HoldPictures(true);
    for (int size : {100, 200, 40}) cache.Prepare(*sprite, size, size);
    EXPECT_EQ(reads, 1);
    // The 40-pixel one is given up while its job still waits for a worker.
    cache.EndFrame(true);
    cache.Prepare(*sprite, 100, 100);
    cache.Prepare(*sprite, 200, 200);
    cache.EndFrame(true);
    cache.HoldPictures(false);
    auto halves = [&](Rect r) {
        const RgbImage image = Shot(*screen, {SpriteAt(sprite, r)});
        const int row = static_cast<int>(r.y + r.height / 2);
        return image.At(static_cast<int>(r.x + r.width / 4), row) == RgbImage::Pixel{255, 0, 0} &&
               image.At(static_cast<int>(r.x + r.width * 3 / 4), row) == RgbImage::Pixel{0, 0, 255};
    };
    EXPECT_TRUE(halves({0, 0, 200, 200}));
    EXPECT_TRUE(halves({0, 0, 100, 100}));
    EXPECT_EQ(cache.Rasterised(), 2u) << "the one given up is not made";
    EXPECT_EQ(reads, 1);
    EXPECT_TRUE(halves({0, 0, 300, 300}));
    EXPECT_EQ(reads, 2) << "the text was given back once its pictures were made";
}

std::string FilledSvg(const char* colour) {
    return std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)") +
           R"(<rect width="10" height="10" fill=")" + colour + R"("/></svg>)";
}

TEST_F(RenderDeviceTest, RastersAreKeptAcrossRunsAndDrawnAnewWhenTheFileChanges) {
    const std::string cache = folder.Path() + "/cache/pictures";
    auto sprite = MakeSprite("images/box.svg", {10, 10});
    const DrawList list{SpriteAt(sprite, {0, 0, 1920, 1080})};
    struct Run {
        const char* what;
        const char* colour;  // written to the file before the run, or null
        bool truncateCache;  // cut the cached raster of the current file short first
        RgbImage::Pixel seen;
        std::size_t rasterised;
    };
    const Run runs[] = {
        {"a first run draws the SVG", "#ff0000", false, {255, 0, 0}, 1},
        {"a second run reads the kept raster", nullptr, false, {255, 0, 0}, 0},
        {"an edited file is drawn anew", "#0000ff", false, {0, 0, 255}, 1},
        {"a damaged raster file is drawn anew", nullptr, true, {0, 0, 255}, 1},
        {"and kept again", nullptr, false, {0, 0, 255}, 0},
    };
    std::string svg;
    for (const Run& run : runs) {
        if (run.colour) {
            svg = FilledSvg(run.colour);
            folder.Write("images/box.svg", svg);
        }
        auto screen = OpenScreen(320, 180);
        ASSERT_TRUE(screen);
        screen->Sprites().SetDiskCache(std::make_shared<platform::DiskCache>(cache));
        const std::string file = cache + "/" + platform::SdlSpriteCache::DiskName(svg, 320, 180);
        if (run.truncateCache) std::filesystem::resize_file(file, 20);
        RgbImage image = Shot(*screen, list);
        EXPECT_EQ(image.At(160, 90), run.seen) << run.what;
        EXPECT_EQ(screen->Sprites().Rasterised(), run.rasterised) << run.what;
        ASSERT_TRUE(std::filesystem::exists(file)) << run.what;
        // Kept packed: a flat fill takes a small part of its 4 bytes a pixel.
        EXPECT_LT(std::filesystem::file_size(file), 320u * 180 * 4 / 20) << run.what;
    }
}

TEST_F(RenderDeviceTest, SpritesAreTintedAndFaded) {
    folder.Write(
        "images/white.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="10" height="10" fill="#ffffff"/></svg>)");
    auto screen = OpenScreen(960, 540);
    ASSERT_TRUE(screen);
    RgbImage image = Shot(*screen, {Filled({0, 0, 1920, 1080}, {0, 0, 1, 1}),
                                    SpriteAt(MakeSprite("images/white.svg", {10, 10}),
                                             {0, 0, 400, 400}, {1, 0.5f, 0, 0.5f})});
    // Half of (255, 128, 0) over blue.
    auto p = image.At(100, 100);
    EXPECT_NEAR(p.r, 128, 2);
    EXPECT_NEAR(p.g, 64, 2);
    EXPECT_NEAR(p.b, 128, 2);
}

TEST_F(RenderDeviceTest, AFadePanelDarkensWhatIsUnderItAndABlackOneReadiesIt) {
    folder.Write("images/white.svg", FilledSvg("#ffffff"));
    auto white = MakeSprite("images/white.svg", {10, 10});
    auto room = [&](float alpha) {
        return DrawList{Filled({0, 0, 1920, 1080}, {0, 0.5f, 1, 1}),
                        SpriteAt(white, {0, 0, 400, 400}, {1, 1, 1, 0.5f}),
                        Filled({-10, -10, 1940, 1100}, {0, 0, 0, alpha}),
                        Filled({1000, 0, 100, 100}, {1, 0, 0, 1})};
    };
    const RgbImage::Pixel red{255, 0, 0};
    // A window of the frame's shape, and one wider than the bleed, with bars.
    for (auto [width, height] : {std::pair{960, 540}, std::pair{1200, 300}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        auto screen = OpenScreen(width, height);
        ASSERT_TRUE(screen);
        // Darkening the room gives the pixels blending the panel over it would:
        // a panel that stays (drawn twice the same, as a talk's dim) is darkened
        // where it lies and keeps no copy; a fade over the same room keeps one,
        // made on its first frame and written darker on the next ones.
        auto check = [&](const RgbImage& image, const RgbImage& blended, float alpha) {
            int drawnOver = 0;
            for (int x = 0; x < width; x += 7)
                for (int y = 0; y < height; y += 7) {
                    if (image.At(x, y) == red) {  // drawn over the panel
                        ++drawnOver;
                        continue;
                    }
                    ASSERT_EQ(image.At(x, y), blended.At(x, y)) << alpha << " at " << x << "," << y;
                }
            EXPECT_GT(drawnOver, 0) << "drawn over the panel";
            EXPECT_NEAR(image.At(width * 5 / 8, height * 3 / 4).b, 255 * (1 - alpha), 2) << alpha;
            EXPECT_EQ(image.At(0, height / 2), blended.At(0, height / 2));
        };
        std::map<float, RgbImage> blended;
        for (float alpha : {0.18f, 0.4f, 0.9f}) {
            const DrawList list = room(alpha);
            // The panel in two halves, neither covering the screen: blended as drawn.
            blended[alpha] =
                Shot(*screen, {list[0], list[1], Filled({0, 0, 960, 1080}, {0, 0, 0, alpha}),
                               Filled({960, 0, 960, 1080}, {0, 0, 0, alpha})});
        }
        for (float alpha : {0.18f, 0.4f, 0.9f}) {
            screen->Draw({});
            for (int frame = 0; frame < 2; ++frame) {
                check(Shot(*screen, room(alpha)), blended[alpha], alpha);
                EXPECT_EQ(screen->HeldForPanel(), 0u) << "a panel that stays holds no copy";
            }
        }
        Shot(*screen, room(0));
        for (float alpha : {0.18f, 0.4f, 0.9f}) {
            check(Shot(*screen, room(alpha)), blended[alpha], alpha);
            EXPECT_GT(screen->HeldForPanel(), 0u) << "a fade keeps the room's copy";
        }
        // Fading out, the room's pictures are given back once the copy is made,
        // and not made again under the black that follows.
        EXPECT_EQ(screen->Sprites().Size(), 0u) << "the copy shows the pictures";
        Shot(*screen, room(1));
        EXPECT_EQ(screen->Sprites().Size(), 0u) << "nothing made again under the black";
        // The room changes under the fading panel: drawn anew, not the old copy.
        DrawList changed = room(0.4f);
        changed[0].color = {0, 1, 0, 1};
        const RgbImage moved = Shot(*screen, changed);
        EXPECT_EQ(screen->Sprites().Size(), 1u) << "fading in, the room keeps its pictures";
        EXPECT_NEAR(moved.At(width * 5 / 8, height * 3 / 4).g, 255 * 0.6, 2);
        EXPECT_EQ(moved.At(width * 5 / 8, height * 3 / 4).b, 0);
        screen->Draw({});
        EXPECT_EQ(screen->HeldForPanel(), 0u) << "given back with the panel";

        // A video under a fading panel, its picture not changed from one frame to
        // the next (a clip slower than the screen): darkened, and never a copy.
        GreyVideo grey(*screen);
        ASSERT_NE(grey.frame, nullptr);
        const DrawCommand& video = grey.command;
        int last = 256;
        for (float alpha : {0.2f, 0.4f, 0.6f, 0.8f}) {
            const RgbImage image =
                Shot(*screen, {video, Filled({-10, -10, 1940, 1100}, {0, 0, 0, alpha})});
            EXPECT_EQ(screen->HeldForPanel(), 0u) << alpha;
            EXPECT_NEAR(image.At(width / 2, height / 2).r, 0x80 * (1 - alpha), 2) << alpha;
            EXPECT_LT(image.At(width / 2, height / 2).r, last);
            last = image.At(width / 2, height / 2).r;
        }
    }
    auto screen = OpenScreen(960, 540);
    ASSERT_TRUE(screen);
    // Under a black screen a picture not drawn before is started for the fade-in:
    // it is made while nothing asks for it.
    auto other = MakeSprite("images/other.svg", {10, 10});
    folder.Write("images/other.svg", FilledSvg("#00ff00"));
    const std::uint64_t finished = screen->Sprites().Finished();
    Shot(*screen, {SpriteAt(other, {0, 0, 960, 540}), Filled({0, 0, 1920, 1080}, {0, 0, 0, 1})});
    for (int i = 0; i < 500 && screen->Sprites().Finished() == finished; ++i)
        platform::SdlSystem::Sleep(0.01);
    EXPECT_EQ(screen->Sprites().Rasterised(), 1u);
    RgbImage image = Shot(*screen, {SpriteAt(other, {0, 0, 960, 540})});
    EXPECT_EQ(image.At(100, 100), (RgbImage::Pixel{0, 255, 0}));
    EXPECT_EQ(screen->Sprites().Rasterised(), 1u) << "the fade-in draws no SVG";
}

TEST_F(RenderDeviceTest, AKeptFrameShowsTheScreenBeforeItCameAndDissolvesOffTheNext) {
    folder.Write("images/white.svg", FilledSvg("#ffffff"));
    auto white = MakeSprite("images/white.svg", {10, 10});
    auto kept = [](float alpha) {
        DrawCommand c = Filled({0, 0, 1920, 1080}, {0, 0, 0, alpha});
        c.kind = DrawCommand::Kind::KeptFrame;
        return c;
    };
    // A wide window: the bars beside the bleed stay black under the kept frame too.
    for (auto [width, height] : {std::pair{960, 540}, std::pair{1400, 400}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        auto screen = OpenScreen(width, height);
        ASSERT_TRUE(screen);
        const DrawList left{Filled({-300, -180, 2520, 1440}, {1, 0, 0, 1}),
                            SpriteAt(white, {0, 0, 400, 400}, {1, 1, 1, 0.5f})};
        const DrawList next{Filled({-300, -180, 2520, 1440}, {0, 0, 1, 1})};
        const RgbImage before = Shot(*screen, left);
        const RgbImage after = Shot(*screen, next);
        auto with = [](DrawList list, const DrawCommand& c) {
            list.push_back(c);
            return list;
        };
        Shot(*screen, left);
        // Fully there, it is the room left behind, though the list holds the next.
        const RgbImage covered = Shot(*screen, with(next, kept(1)));
        const RgbImage half = Shot(*screen, with(next, kept(0.5f)));
        const RgbImage gone = Shot(*screen, next);
        for (int x = 0; x < width; x += 9)
            for (int y = 0; y < height; y += 9) {
                ASSERT_EQ(covered.At(x, y), before.At(x, y)) << x << "," << y;
                ASSERT_EQ(gone.At(x, y), after.At(x, y)) << x << "," << y;
                for (int channel = 0; channel < 3; ++channel) {
                    const auto part = [&](const RgbImage& image) {
                        const RgbImage::Pixel p = image.At(x, y);
                        return channel == 0 ? p.r : channel == 1 ? p.g : p.b;
                    };
                    ASSERT_NEAR(part(half), (part(before) + part(after)) / 2.0, 2)
                        << x << "," << y << " channel " << channel;
                }
            }
        // Taken anew each time it comes: now from the next room.
        EXPECT_EQ(Shot(*screen, with(next, kept(1))).At(width / 2, height / 2),
                  after.At(width / 2, height / 2));
    }
}

// A window made bigger: until the backdrop's raster for the new size is made,
// the old one stands in, stretched, and nothing shows black.
TEST_F(RenderDeviceTest, AResizedWindowShowsTheOldRasterStretchedUntilTheNewOneIsMade) {
    folder.Write("images/room.svg", FilledSvg("#4080c0"));
    auto room = MakeSprite("images/room.svg", {1920, 1080});
    auto screen = OpenScreen(960, 540);
    ASSERT_TRUE(screen);
    screen->Sprites().SetWaitForPictures(false);
    const DrawList list{SpriteAt(room, {0, 0, 1920, 1080})};
    const RgbImage::Pixel blue{0x40, 0x80, 0xc0};
    RgbImage image = Shot(*screen, list);
    for (int i = 0; i < 500 && image.At(480, 270) != blue; ++i) {
        platform::SdlSystem::Sleep(0.01);
        image = Shot(*screen, list);
    }
    ASSERT_EQ(image.At(480, 270), blue);
    const std::size_t drawn = screen->Sprites().Rasterised();
    screen->Sprites().HoldPictures(true);
    SDL_SetWindowSize(SDL_RenderGetWindow(&screen->Renderer()), 1280, 720);
    SDL_PumpEvents();
    image = Shot(*screen, list);
    ASSERT_EQ(image.width, 1280);
    for (auto [x, y] : {std::pair{2, 2}, std::pair{640, 360}, std::pair{1277, 717}})
        EXPECT_EQ(image.At(x, y), blue) << x << "," << y;
    EXPECT_EQ(screen->Sprites().Rasterised(), drawn) << "the new raster is not made yet";
    screen->Sprites().HoldPictures(false);
    for (int i = 0; i < 500 && screen->Sprites().Rasterised() == drawn; ++i) {
        Shot(*screen, list);
        platform::SdlSystem::Sleep(0.01);
    }
    EXPECT_GT(screen->Sprites().Rasterised(), drawn);
    EXPECT_EQ(Shot(*screen, list).At(640, 360), blue);
}

// A memory's picture changed in place (a talk turning to the next picture): the
// old one shows until the new one is made, nothing black between, and it is
// given back then, not kept beside it.
TEST_F(RenderDeviceTest, APictureChangedInPlaceShowsTheOldOneUntilTheNewIsMadeThenDropsIt) {
    folder.Write("images/before.svg", FilledSvg("#4080c0"));
    folder.Write("images/after.svg", FilledSvg("#c08040"));
    auto before = MakeSprite("images/before.svg", {1920, 1080});
    auto after = MakeSprite("images/after.svg", {1920, 1080});
    auto screen = OpenScreen(320, 180);
    ASSERT_TRUE(screen);
    screen->Sprites().SetWaitForPictures(false);
    const RgbImage::Pixel blue{0x40, 0x80, 0xc0}, orange{0xc0, 0x80, 0x40};
    const DrawList shown{SpriteAt(before, {0, 0, 1920, 1080})};
    RgbImage image = Shot(*screen, shown);
    for (int i = 0; i < 500 && image.At(160, 90) != blue; ++i) {
        platform::SdlSystem::Sleep(0.01);
        image = Shot(*screen, shown);
    }
    ASSERT_EQ(image.At(160, 90), blue);

    screen->Sprites().HoldPictures(true);
    DrawList changed{SpriteAt(after, {0, 0, 1920, 1080})};
    changed[0].replaces = before;
    EXPECT_EQ(Shot(*screen, changed).At(160, 90), blue) << "the old picture stands in";
    const DrawList later{SpriteAt(after, {0, 0, 1920, 1080})};
    EXPECT_EQ(Shot(*screen, later).At(160, 90), blue) << "and goes on standing in";
    screen->Sprites().HoldPictures(false);
    for (int i = 0; i < 500 && image.At(160, 90) != orange; ++i) {
        platform::SdlSystem::Sleep(0.01);
        image = Shot(*screen, later);
    }
    EXPECT_EQ(image.At(160, 90), orange);
    EXPECT_EQ(screen->Sprites().Size(), 1u) << "the old picture is not kept";

    // Changed twice before the second was made: the first still stands in for
    // the third, and the second's raster is not kept beside them.
    folder.Write("images/third.svg", FilledSvg("#40c080"));
    auto third = MakeSprite("images/third.svg", {1920, 1080});
    screen->Sprites().HoldPictures(true);
    DrawList back{SpriteAt(before, {0, 0, 1920, 1080})};
    back[0].replaces = after;
    EXPECT_EQ(Shot(*screen, back).At(160, 90), orange);
    DrawList again{SpriteAt(third, {0, 0, 1920, 1080})};
    again[0].replaces = before;
    EXPECT_EQ(Shot(*screen, again).At(160, 90), orange) << "the first stands in for the third";
    EXPECT_EQ(screen->Sprites().Size(), 1u) << "the second's raster is given back";
    screen->Sprites().HoldPictures(false);
    const RgbImage::Pixel green{0x40, 0xc0, 0x80};
    const DrawList thirdShown{SpriteAt(third, {0, 0, 1920, 1080})};
    for (int i = 0; i < 500 && image.At(160, 90) != green; ++i) {
        platform::SdlSystem::Sleep(0.01);
        image = Shot(*screen, thirdShown);
    }
    EXPECT_EQ(image.At(160, 90), green);

    // A small picture (an animation's frame) is kept for a while instead: it may come back.
    DrawList small{SpriteAt(before, {0, 0, 400, 300})};
    for (int i = 0; i < 500 && Shot(*screen, small).At(20, 10) != blue; ++i)
        platform::SdlSystem::Sleep(0.01);
    DrawList smallChanged{SpriteAt(after, {0, 0, 400, 300})};
    smallChanged[0].replaces = before;
    for (int i = 0; i < 500 && Shot(*screen, smallChanged).At(20, 10) != orange; ++i)
        platform::SdlSystem::Sleep(0.01);
    EXPECT_EQ(screen->Sprites().Size(), 3u) << "the big new picture, and both small ones";
}

// A video over the whole screen hides the room under it: the room's picture is
// not made while it plays, and when the video ends the room shows at once.
TEST_F(RenderDeviceTest, AVideoOverTheWholeScreenHidesTheRoomWhichShowsAtOnceWhenItEnds) {
    folder.Write("images/room.svg", FilledSvg("#4080c0"));
    auto room = MakeSprite("images/room.svg", {1920, 1080});
    auto screen = OpenScreen(320, 180);
    ASSERT_TRUE(screen);
    screen->Sprites().SetWaitForPictures(false);
    GreyVideo grey(*screen);
    ASSERT_NE(grey.frame, nullptr);
    const DrawCommand& video = grey.command;
    const RgbImage::Pixel blue{0x40, 0x80, 0xc0}, greyPixel{0x80, 0x80, 0x80};
    const DrawCommand shownRoom = SpriteAt(room, {0, 0, 1920, 1080});
    // Under a black panel too (the fade into the video): nothing is made for later.
    Shot(*screen, {shownRoom, video, Filled({-10, -10, 1940, 1100}, {0, 0, 0, 1})});
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Shot(*screen, {shownRoom, video}).At(160, 90), greyPixel);
    EXPECT_EQ(screen->Sprites().Size(), 0u) << "the room under the video is not made";

    EXPECT_EQ(Shot(*screen, {shownRoom}).At(160, 90), blue) << "no gap when the video ends";

    // One that does not hide all of it (a wider screen shows the bleed beside
    // it), or is not fully there (fading in), hides nothing.
    screen->Sprites().Clear();
    DrawCommand narrow = video;
    narrow.destination = {240, 0, 1440, 1080};
    DrawCommand faint = video;
    faint.color = {1, 1, 1, 0.5f};
    for (const DrawCommand& over : {narrow, faint}) {
        screen->Sprites().Clear();
        Shot(*screen, {shownRoom, over});
        EXPECT_EQ(screen->Sprites().Size(), 1u);
    }
}

TEST_F(RenderDeviceTest, WithoutWaitingAFrameShowsWhatIsReadyAndAPictureComesOnceMade) {
    folder.Write("images/green.svg", FilledSvg("#00ff00"));
    folder.Write("images/blue.svg", FilledSvg("#0000ff"));
    auto screen = OpenScreen(320, 180);
    ASSERT_TRUE(screen);
    screen->Sprites().SetWaitForPictures(false);
    screen->Sprites().SetFirstFramePreviews(true);
    const RgbImage::Pixel green{0, 255, 0}, blue{0, 0, 255}, black{0, 0, 0};
    // The first frame is never left empty: a picture not made yet has a stand-in.
    const DrawList first{SpriteAt(MakeSprite("images/green.svg", {10, 10}), {0, 0, 960, 1080})};
    EXPECT_EQ(Shot(*screen, first).At(80, 90), green);
    // Later, a picture still being made is left out (no placeholder), and the
    // screen asks to be drawn again once it is finished.
    const DrawList later{first[0],
                         SpriteAt(MakeSprite("images/blue.svg", {10, 10}), {960, 0, 960, 1080})};
    std::vector<RgbImage::Pixel> seen;
    for (int i = 0; i < 500 && (seen.empty() || seen.back() != blue); ++i) {
        if (screen->NeedsRedraw(later)) seen.push_back(Shot(*screen, later).At(240, 90));
        platform::SdlSystem::Sleep(0.01);
    }
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), blue);
    for (const auto& pixel : seen) EXPECT_TRUE(pixel == black || pixel == blue);
    // Once both are made and drawn, nothing more comes: the screen stays still.
    for (int i = 0; i < 500 && screen->Sprites().Finished() < 2; ++i)
        platform::SdlSystem::Sleep(0.01);
    if (screen->NeedsRedraw(later)) Shot(*screen, later);
    EXPECT_FALSE(screen->NeedsRedraw(later));
}

TEST_F(RenderDeviceTest, ABackdropPastTheWindowIsDrawnOnlyWhereItShows) {
    // A room with its bleed, its colours changing across it.
    folder.Write(
        "images/room.svg",
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="2520" height="1440" )svg"
        R"svg(viewBox="-300 -180 2520 1440"><defs><linearGradient id="g" x1="0" x2="1">)svg"
        R"svg(<stop offset="0" stop-color="#203080"/><stop offset="1" )svg"
        R"svg(stop-color="#e0a040"/></linearGradient></defs><rect x="-300" y="-180" )svg"
        R"svg(width="2520" height="1440" fill="url(#g)"/><circle cx="960" cy="540" )svg"
        R"svg(r="400" fill="#40c060"/><rect x="100" y="50" width="30" height="900" )svg"
        R"svg(fill="#ffffff"/></svg>)svg");
    auto screen = OpenScreen(960, 540);
    ASSERT_TRUE(screen);
    auto room = MakeSprite("images/room.svg", {2520, 1440});
    const Rect bleed{-300, -180, 2520, 1440};
    const RgbImage part = Shot(*screen, {SpriteAt(room, bleed)});
    // What the cache holds: the window's 960x540 of the 1260x720 picture.
    const auto held = screen->Sprites().Get(*room, 1260, 720, {150, 90, 960, 540});
    ASSERT_TRUE(held.texture);
    EXPECT_EQ(held.part.w, 960);
    EXPECT_LE(held.width, 960 + 2 * platform::SdlSpriteCache::PartMargin + 1);
    // Moved, it is drawn whole from then on; back in its place it looks the same.
    Shot(*screen, {SpriteAt(room, {-290, -180, 2520, 1440})});
    const RgbImage whole = Shot(*screen, {SpriteAt(room, bleed)});
    EXPECT_EQ(screen->Sprites().Get(*room, 1260, 720, {150, 90, 960, 540}).part.w, 0);
    int differing = 0;
    for (int y = 0; y < 540; ++y)
        for (int x = 0; x < 960; ++x) {
            const auto a = part.At(x, y), b = whole.At(x, y);
            differing += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 6;
        }
    EXPECT_LT(differing, 960 * 540 / 1000);
    EXPECT_EQ(part.At(480, 270), whole.At(480, 270));
}

TEST_F(RenderDeviceTest, PngSpritesAreScaledToTheirRectangle) {
    // 4x2 pixels: left half green, right half white.
    RgbImage png{4, 2, {}};
    for (int i = 0; i < 8; ++i) {
        const bool left = i % 4 < 2;
        png.pixels.insert(png.pixels.end(),
                          {std::uint8_t(left ? 0 : 255), 255, std::uint8_t(left ? 0 : 255)});
    }
    std::string error;
    std::filesystem::create_directories(folder.Path() + "/images");
    ASSERT_TRUE(platform::SavePng(png, folder.Path() + "/images/halves.png", error)) << error;
    auto screen = OpenScreen(960, 540);
    ASSERT_TRUE(screen);
    RgbImage image =
        Shot(*screen, {SpriteAt(MakeSprite("images/halves.png", {4, 2}), {400, 400, 800, 400},
                                {1, 1, 0.5f, 1})});  // tinted: white shows light yellow
    // Window pixels: the sprite covers x 200..600, y 200..400.
    EXPECT_EQ(image.At(250, 300), (RgbImage::Pixel{0, 255, 0}));
    EXPECT_EQ(image.At(550, 300), (RgbImage::Pixel{255, 255, 128}));
    EXPECT_EQ(image.At(195, 300), (RgbImage::Pixel{0, 0, 0}));
    EXPECT_EQ(image.At(605, 300), (RgbImage::Pixel{0, 0, 0}));

    // Half off the screen on either side: the part on screen is the same part of the picture.
    image =
        Shot(*screen, {SpriteAt(MakeSprite("images/halves.png", {4, 2}), {-800, 0, 1600, 400}),
                       SpriteAt(MakeSprite("images/halves.png", {4, 2}), {1120, 600, 1600, 400})});
    EXPECT_EQ(image.At(10, 100), (RgbImage::Pixel{255, 255, 255}))
        << "the right half, left on screen";
    EXPECT_EQ(image.At(390, 100), (RgbImage::Pixel{255, 255, 255}));
    EXPECT_EQ(image.At(410, 100), (RgbImage::Pixel{0, 0, 0}));
    EXPECT_EQ(image.At(570, 400), (RgbImage::Pixel{0, 255, 0}));
    EXPECT_EQ(image.At(950, 400), (RgbImage::Pixel{0, 255, 0})) << "the left half, right on screen";
    EXPECT_EQ(image.At(550, 400), (RgbImage::Pixel{0, 0, 0}));
}

TEST_F(RenderDeviceTest, UnreadablePictureLogsOnceAndDrawsCheckerPlaceholder) {
    folder.Write("images/garbage.png", "this is not a picture");
    struct Case {
        const char* path;
        bool knownMissing;  // the loader already found it missing (and logged it)
        std::size_t logged;
    };
    for (Case c : {Case{"images/absent.svg", false, 1}, Case{"images/garbage.png", false, 1},
                   Case{"images/absent.png", true, 0}}) {
        SCOPED_TRACE(c.path);
        auto screen = OpenScreen(960, 540);
        ASSERT_TRUE(screen);
        platform::LogCapture log;
        auto sprite = MakeSprite(c.path, {400, 400}, c.knownMissing);
        RgbImage image;
        for (int frame = 0; frame < 3; ++frame)
            image = Shot(*screen, {SpriteAt(sprite, {200, 200, 400, 400})});
        EXPECT_EQ(log.Count(std::string("missing picture: ") + c.path), c.logged);
        int magenta = 0, black = 0;
        for (int y = 100; y < 300; ++y)
            for (int x = 100; x < 300; ++x) {
                auto p = image.At(x, y);
                if (p == RgbImage::Pixel{255, 0, 255}) ++magenta;
                if (p == RgbImage::Pixel{0, 0, 0}) ++black;
            }
        EXPECT_GT(magenta, 200 * 200 / 3);
        EXPECT_GT(black, 200 * 200 / 3);
        // Nothing outside the sprite's rectangle.
        EXPECT_EQ(image.At(95, 150), (RgbImage::Pixel{0, 0, 0}));
        EXPECT_EQ(image.At(305, 150), (RgbImage::Pixel{0, 0, 0}));
    }
}

DrawCommand TextIn(Rect rect, std::string text, platform::TextAlignment alignment, int size = 64) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Text;
    c.destination = rect;
    c.text = std::move(text);
    c.fontSize = size;
    c.alignment = alignment;
    return c;
}

TEST_F(RenderDeviceTest, ALineTypedOutKeepsTheTextCacheWithinItsBudget) {
    using platform::TextAlignment;
    auto screen = OpenScreen(1920, 1080);
    ASSERT_TRUE(screen);
    // A line typed a letter a frame: each frame's text is new, the earlier ones
    // are not drawn again.
    const std::string letters = "她在一间半记得的卧室里醒来每逃出一个房间就找回一种感觉和一段记忆";
    std::string typed;
    for (int round = 0; round < 4; ++round)
        for (std::size_t i = 0; i < letters.size(); i += 3) {
            typed = letters.substr(0, i + 3) + std::to_string(round);
            const auto ink = sdltest::InkBox(
                Shot(*screen, {TextIn({100, 700, 1700, 300}, typed, TextAlignment::Left, 52)}));
            ASSERT_FALSE(ink.Empty()) << typed;  // the frame's own line is always there
            ASSERT_LE(screen->Texts().Bytes(), platform::SdlTextCache::ByteBudget) << typed;
        }
    EXPECT_LT(screen->Texts().Size(), 4 * letters.size() / 3);
}

TEST_F(RenderDeviceTest, UnderABlackScreenOnlyThePicturesAskedForStay) {
    for (const char* name : {"a", "b", "c"})
        folder.Write(std::string("images/") + name + ".svg", FilledSvg("#808080"));
    auto screen = OpenScreen(320, 180);
    ASSERT_TRUE(screen);
    auto a = MakeSprite("images/a.svg", {10, 10}), b = MakeSprite("images/b.svg", {10, 10}),
         c = MakeSprite("images/c.svg", {10, 10});
    const DrawCommand black = Filled({0, 0, 1920, 1080}, {0, 0, 0, 1});
    Shot(*screen, {SpriteAt(a, {0, 0, 960, 540}), SpriteAt(b, {960, 0, 960, 540})});
    EXPECT_EQ(screen->Sprites().Size(), 2u);
    // The old room (a, b) is unloaded under the black screen and the new one (c) asked for.
    Shot(*screen, {SpriteAt(b, {960, 0, 960, 540}), black});
    EXPECT_EQ(screen->Sprites().Size(), 1u) << "a is given back at once";
    Shot(*screen, {SpriteAt(c, {0, 0, 960, 540}), black});
    EXPECT_EQ(screen->Sprites().Size(), 1u);
    EXPECT_EQ(Shot(*screen, {SpriteAt(c, {0, 0, 960, 540})}).At(80, 45),
              (RgbImage::Pixel{128, 128, 128}));
}

TEST_F(RenderDeviceTest, TextIsAlignedInsideItsRectangle) {
    using platform::TextAlignment;
    auto screen = OpenScreen(1920, 1080);
    ASSERT_TRUE(screen);
    const Rect rect{200, 300, 1200, 200};
    struct Case {
        TextAlignment alignment;
        const char* name;
    };
    for (Case c : {Case{TextAlignment::Left, "left"}, Case{TextAlignment::Center, "center"},
                   Case{TextAlignment::Right, "right"}}) {
        SCOPED_TRACE(c.name);
        auto ink = sdltest::InkBox(Shot(*screen, {TextIn(rect, "三间房 · 演示", c.alignment)}));
        ASSERT_FALSE(ink.Empty());
        EXPECT_GT(ink.Width(), 5 * 50);  // six glyphs of 64 pixels, give or take spacing
        EXPECT_NEAR((ink.top + ink.bottom) / 2.0, rect.y + rect.height / 2, 12);
        const double middle = (ink.left + ink.right) / 2.0;
        const double expected = c.alignment == TextAlignment::Left     ? rect.x
                                : c.alignment == TextAlignment::Center ? rect.x + rect.width / 2
                                                                       : rect.x + rect.width;
        const double actual = c.alignment == TextAlignment::Left     ? ink.left
                              : c.alignment == TextAlignment::Center ? middle
                                                                     : ink.right;
        EXPECT_NEAR(actual, expected, 12);
    }
}

TEST_F(RenderDeviceTest, ChineseTextWrapsPerCharacterToTheRectangleWidth) {
    auto screen = OpenScreen(1920, 1080);
    ASSERT_TRUE(screen);
    const Rect rect{100, 100, 400, 800};
    // No spaces at all: the line can only break between characters.
    auto ink = sdltest::InkBox(
        Shot(*screen, {TextIn(rect, "她醒来时在一间似曾相识的卧室里每逃出一个房间就找回一种感觉",
                              platform::TextAlignment::Left)}));
    ASSERT_FALSE(ink.Empty());
    EXPECT_LE(ink.right, rect.x + rect.width);
    EXPECT_GE(ink.Width(), 300);
    EXPECT_GT(ink.Height(), 3 * 64);  // 28 characters of 64 pixels in 400: several lines
}

TEST_F(RenderDeviceTest, TextScalesWithTheWindow) {
    const Rect rect{0, 0, 1920, 1080};
    auto big = OpenScreen(1920, 1080);
    auto small = OpenScreen(960, 540);
    ASSERT_TRUE(big && small);
    auto bigInk =
        sdltest::InkBox(Shot(*big, {TextIn(rect, "点我", platform::TextAlignment::Center, 100)}));
    auto smallInk =
        sdltest::InkBox(Shot(*small, {TextIn(rect, "点我", platform::TextAlignment::Center, 100)}));
    ASSERT_FALSE(bigInk.Empty() || smallInk.Empty());
    EXPECT_NEAR(smallInk.Width(), bigInk.Width() / 2.0, 4);
    EXPECT_NEAR(smallInk.Height(), bigInk.Height() / 2.0, 4);
}

}  // namespace

namespace {

TEST_F(RenderDeviceTest, AStillFrameIsNotDrawnAgain) {
    auto screen = OpenScreen(960, 540);
    ASSERT_TRUE(screen);
    const DrawList still{Filled({0, 0, 1920, 1080}, {0, 0, 1, 1}),
                         Filled({10, 10, 100, 100}, {1, 0, 0, 1}),
                         TextIn({0, 500, 1920, 200}, "三", platform::TextAlignment::Left)};
    EXPECT_TRUE(screen->NeedsRedraw(still)) << "nothing is on screen yet";
    screen->Render(still);
    EXPECT_FALSE(screen->NeedsRedraw(still));

    struct Case {
        const char* change;
        std::function<DrawList(platform::SdlRenderDevice&)> apply;
    };
    const std::vector<Case> cases = {
        {"a colour",
         [&](auto&) {
             auto l = still;
             l[1].color.g = 0.5f;
             return l;
         }},
        {"a position",
         [&](auto&) {
             auto l = still;
             l[1].destination.x += 1;
             return l;
         }},
        {"one more command",
         [&](auto&) {
             auto l = still;
             l.push_back(l[1]);
             return l;
         }},
        {"the text",
         [&](auto&) {
             auto l = still;
             l[2].text = "门";
             return l;
         }},
        {"the alignment",
         [&](auto&) {
             auto l = still;
             l[2].alignment = platform::TextAlignment::Right;
             return l;
         }},
        {"a texture's pixels",
         [&](auto& s) {
             s.Textures().Changed();
             return still;
         }},
        {"the window's content lost",
         [&](auto& s) {
             s.Invalidate();
             return still;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        DrawList changed = c.apply(*screen);
        EXPECT_TRUE(screen->NeedsRedraw(changed));
        screen->Render(changed);
        EXPECT_FALSE(screen->NeedsRedraw(changed));
        screen->Render(still);
    }
}

}  // namespace
