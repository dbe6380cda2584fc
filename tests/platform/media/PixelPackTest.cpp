// Packed pixels come back exactly, whatever the picture, and a damaged packing
// is refused instead of read past its end.
#include "platform/media/PixelPack.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

using Pixels = std::vector<std::uint8_t>;

// The pixels are packed tight, four bytes each and rows width * 4 apart. colour is called once per
// byte, row by row, and its result is cut to eight bits.
Pixels Make(int width, int height, auto colour) {
    Pixels p(static_cast<std::size_t>(width * height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 4; ++c)
                p[static_cast<std::size_t>((y * width + x) * 4 + c)] =
                    static_cast<std::uint8_t>(colour(x, y, c));
    return p;
}

TEST(PixelPack, EveryKindOfPictureComesBackExactly) {
    // The fixed seed gives the same noise on every run, so a failure can be repeated.
    std::mt19937 random(7);
    struct Case {
        const char* what;
        int width, height;
        Pixels pixels;
        // Above 1 allows a picture that does not compress to grow a little. The flat picture is 97
        // * 61 * 4 = 23668 bytes raw, so 0.01 leaves it 236 bytes, while the single pixel may take
        // 20 bytes for its 4.
        double mostRatio;  // packed size / raw size at most
    };
    const int w = 97, h = 61;
    const Case cases[] = {
        {"one flat colour", w, h, Make(w, h, [](int, int, int c) { return c == 3 ? 255 : 40; }),
         0.01},
        {"a soft gradient", w, h,
         Make(w, h, [](int x, int y, int c) { return c == 3 ? 255 : (x + y + c * 20) % 256; }),
         0.3},
        {"alpha edges", w, h,
         Make(w, h, [](int x, int, int c) { return c == 3 ? (x * 9) % 256 : 200; }), 1.3},
        {"noise", w, h, Make(w, h, [&](int, int, int) { return random() % 256; }), 1.3},
        {"a run longer than a code holds", 500, 1,
         Make(500, 1, [](int x, int, int c) { return x < 250 ? 0 : (c == 3 ? 255 : 9); }), 0.05},
        {"a colour that comes back", w, h,
         Make(w, h, [](int x, int, int c) { return (x / 3) % 2 ? 250 - c : 10 + c; }), 0.3},
        {"one pixel", 1, 1, Pixels{1, 2, 3, 4}, 5.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t pitch = static_cast<std::size_t>(c.width) * 4;
        const std::string packed = platform::PackPixels(c.pixels.data(), c.width, c.height, pitch);
        EXPECT_LE(packed.size(), c.pixels.size() * c.mostRatio);
        // Filled with a marker value rather than zeros, so a byte that unpacking leaves unwritten
        // does not pass for a black or transparent one.
        Pixels back(c.pixels.size(), 0xee);
        ASSERT_TRUE(platform::UnpackPixels(packed, back.data(), c.width, c.height, pitch));
        EXPECT_EQ(back, c.pixels);
    }
}

TEST(PixelPack, RowsWithPaddingAreReadAndWrittenByPitch) {
    const int w = 5, h = 3;
    // 20 bytes of pixels and 12 of padding, so each row starts 32 bytes after the one before. Code
    // that took width * 4 for the pitch would go wrong from the second row on.
    const std::size_t pitch = w * 4 + 12;
    Pixels rows(pitch * h, 0);
    for (int y = 0; y < h; ++y)
        for (int i = 0; i < w * 4; ++i) rows[y * pitch + i] = static_cast<std::uint8_t>(y * 31 + i);
    const std::string packed = platform::PackPixels(rows.data(), w, h, pitch);
    Pixels back(pitch * h, 0);
    ASSERT_TRUE(platform::UnpackPixels(packed, back.data(), w, h, pitch));
    // Padding bytes are left out of the comparison; just the 20 pixel bytes of each row have to
    // match.
    for (int y = 0; y < h; ++y)
        for (int i = 0; i < w * 4; ++i) EXPECT_EQ(back[y * pitch + i], rows[y * pitch + i]);
}

TEST(PixelPack, ADamagedPackingIsRefused) {
    const int w = 40, h = 30;
    const Pixels pixels = Make(w, h, [](int x, int y, int c) { return (x * 7 + y * 3 + c) % 256; });
    const std::string packed = platform::PackPixels(pixels.data(), w, h, w * 4);
    Pixels back(pixels.size());
    EXPECT_FALSE(
        platform::UnpackPixels(packed.substr(0, packed.size() / 2), back.data(), w, h, w * 4));
    // Bytes left over after the last pixel are refused too, so a packing has to end exactly where
    // the picture does.
    EXPECT_FALSE(platform::UnpackPixels(packed + "xyz", back.data(), w, h, w * 4));
    EXPECT_FALSE(platform::UnpackPixels(packed, back.data(), w, h + 1, w * 4));  // too few pixels
    EXPECT_FALSE(platform::UnpackPixels("", back.data(), w, h, w * 4));
}

}  // namespace
