// A Latin text breaks at spaces, never inside a word, and is made smaller only
// as far as it may be.
#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/SdlTextLayout.h"

namespace {

class Latin {
public:
    Latin() {
        if (!TTF_WasInit()) TTF_Init();
        font = TTF_OpenFont((std::string(ASSETS_DIR) + "/fonts/NotoSans-Subset.ttf").c_str(), 20);
    }
    ~Latin() {
        if (font) TTF_CloseFont(font);
    }
    Latin(const Latin&) = delete;
    Latin& operator=(const Latin&) = delete;
    platform::TextFit Fit(const std::string& text, int size, int smallest, int w, int h) {
        return platform::FitLatinText(
            [this](int s) { return TTF_SetFontSize(font, s) == 0 ? font : nullptr; }, text, size,
            smallest, w, h);
    }
    int Width(const std::string& text, int size) {
        int w = 0, h = 0;
        TTF_SetFontSize(font, size);
        TTF_SizeUTF8(font, text.c_str(), &w, &h);
        return w;
    }
    TTF_Font* font = nullptr;
};

TEST(SdlTextLayout, BreaksAtSpacesAndShrinksOnlyAsFarAsAllowed) {
    Latin latin;
    ASSERT_TRUE(latin.font) << TTF_GetError();
    const int word = latin.Width("Rooster", 40);
    // Room for one word a line, three lines high: no shrinking, a break at each space.
    platform::TextFit fit = latin.Fit("Rooster Rooster", 40, 0, word + 4, 200);
    EXPECT_TRUE(fit.fits);
    EXPECT_EQ(fit.pixelSize, 40);
    EXPECT_EQ(fit.lines, "Rooster\nRooster");
    // A line feed of the text stays a break.
    EXPECT_EQ(latin.Fit("Rooster\nRooster", 40, 0, 1000, 200).lines, "Rooster\nRooster");
    // One line high: smaller until both words share it.
    fit = latin.Fit("Rooster Rooster", 40, 0, 2 * word, 45);
    EXPECT_TRUE(fit.fits);
    EXPECT_LT(fit.pixelSize, 40);
    EXPECT_GE(fit.pixelSize, 30);
    EXPECT_EQ(fit.lines, "Rooster Rooster");
    // A word wider than the box at three quarters does not fit (it would be cut)
    // unless it may be smaller still.
    fit = latin.Fit("Rooster", 40, 0, word / 2, 200);
    EXPECT_FALSE(fit.fits);
    EXPECT_EQ(fit.pixelSize, 30);
    fit = latin.Fit("Rooster", 40, 16, word / 2, 200);
    EXPECT_TRUE(fit.fits);
    EXPECT_LE(fit.width, word / 2);
}

}  // namespace
