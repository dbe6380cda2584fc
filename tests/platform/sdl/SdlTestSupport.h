#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdl/SdlAssetSource.h"
#include "platform/sdl/SdlImageFile.h"
#include "platform/sdl/SdlRenderDevice.h"
#include "platform/sdl/SdlSystem.h"
#include "tests/platform/TestSupport.h"

namespace sdltest {

// The dummy video and audio drivers and the software renderer, unless the
// environment already names others: the tests run the same from ctest or by hand.
struct DummyDrivers {
    DummyDrivers() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_RENDER_DRIVER", "software", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
};

// SDL on the dummy drivers, a temp assets folder holding the game's font, and
// windows drawn with the software renderer.
struct ScreenFixture : ::testing::Test {
    DummyDrivers drivers;
    platform::SdlSystem sdl;
    testsupport::TempFolder folder;
    platform::SdlAssetSource assets{folder.Path()};

    ScreenFixture() {
        std::filesystem::create_directories(folder.Path() + "/fonts");
        std::filesystem::copy_file(std::string(ASSETS_DIR) + "/fonts/NotoSansCJKsc-Subset.otf",
                                   folder.Path() + "/fonts/NotoSansCJKsc-Subset.otf");
    }

    std::unique_ptr<platform::SdlRenderDevice> OpenScreen(int width, int height) {
        std::string error;
        auto screen = platform::SdlRenderDevice::Create({width, height, false}, assets, error);
        EXPECT_TRUE(screen) << error;
        return screen;
    }

    static platform::RgbImage Shot(platform::SdlRenderDevice& screen,
                                   const platform::DrawList& list) {
        screen.Draw(list);
        platform::RgbImage image;
        std::string error;
        EXPECT_TRUE(screen.ReadPixels(image, error)) << error;
        return image;
    }
};

inline platform::DrawCommand Filled(platform::Rect rect, platform::Color color) {
    platform::DrawCommand c;
    c.kind = platform::DrawCommand::Kind::FilledRect;
    c.destination = rect;
    c.color = color;
    return c;
}

// The smallest box holding every pixel that is not black, in window pixels.
struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool Empty() const { return right < 0; }
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
};

inline Box InkBox(const platform::RgbImage& image) {
    Box box;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            auto p = image.At(x, y);
            if (p.r + p.g + p.b < 60) continue;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
        }
    return box;
}

// The assets of a folder, counting how often each file is read whole.
struct CountingAssets : platform::SdlAssetSource {
    using SdlAssetSource::SdlAssetSource;
    std::optional<std::string> ReadAll(std::string_view path) override {
        ++reads[std::string(path)];
        return SdlAssetSource::ReadAll(path);
    }
    std::map<std::string, int> reads;
};

// What the mixer sends to the device, kept as it goes.
struct Capture {
    std::mutex lock;
    std::vector<float> samples;

    static void Take(void* self, Uint8* stream, int length) {
        auto& capture = *static_cast<Capture*>(self);
        std::lock_guard guard(capture.lock);
        const auto* s = reinterpret_cast<const float*>(stream);
        capture.samples.insert(capture.samples.end(), s, s + length / 4);
    }
    // The samples from the first one that is clearly heard, once `count` of them have come.
    std::vector<float> Heard(std::size_t count) {
        for (int i = 0; i < 500; ++i) {
            {
                std::lock_guard guard(lock);
                auto first = std::find_if(samples.begin(), samples.end(),
                                          [](float s) { return std::abs(s) > 0.01f; });
                if (samples.end() - first >= static_cast<std::ptrdiff_t>(count))
                    return {first, first + static_cast<std::ptrdiff_t>(count)};
            }
            platform::SdlSystem::Sleep(0.01);
        }
        return {};
    }
};

}  // namespace sdltest
