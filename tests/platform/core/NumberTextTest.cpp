// Numbers in text files (replays, settings): whole strings only, and floats
// written so that they read back to the same value.
#include "platform/core/NumberText.h"

#include <gtest/gtest.h>

namespace {

TEST(NumberText, ReadsWholeNumbersOnly) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // The refused texts mark the limits: no leading space or plus sign, nothing after the number,
    // no hexadecimal, and no value beyond a double's range, as 1e999 is.
    const Case cases[] = {{"0.0166667", true, 0.0166667},
                          {"-2.5", true, -2.5},
                          {"1e3", true, 1000},
                          {"", false, 0},
                          {" 1", false, 0},
                          {"+1", false, 0},
                          {"1x", false, 0},
                          {"0x10", false, 0},
                          {"1e999", false, 0}};
    for (const Case& c : cases) {
        double value = 0;
        EXPECT_EQ(platform::ParseWholeNumber(c.text, value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(value, c.value) << c.text;
        }
    }
    int frames = 0;
    EXPECT_TRUE(platform::ParseWholeNumber("42", frames));
    EXPECT_EQ(frames, 42);
    // With an int target a fraction is refused as a whole, not cut to 4.
    EXPECT_FALSE(platform::ParseWholeNumber("4.2", frames));
}

// Compared without tolerance: 0.1f has no exact binary form, so its text may be short but must
// lead back to the very same float.
TEST(NumberText, FloatsReadBackExactly) {
    for (float value : {960.0f, 0.1f, 1115.5f, -3.25e-5f, 1.0e20f}) {
        float back = 0;
        ASSERT_TRUE(platform::ParseWholeNumber(platform::FormatShortest(value), back));
        EXPECT_EQ(back, value);
    }
    EXPECT_EQ(platform::FormatShortest(960.0f), "960");
}

}  // namespace
