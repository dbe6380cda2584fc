/*
 * Checks the measuring functions on signals whose right answers can be worked out by hand. Sine
 * builds tones of a known level and length, and the tests then cut, fade, shift or join the
 * samples to give each measure one property to find. The limits used on the real sound files only
 * mean something while these results hold.
 */
#include "tools/SoundMeasure.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using soundmeasure::Sound;

constexpr double Pi = 3.14159265358979323846;

// `seconds` of a sine at `dbfs` on the channels marked in `on` (1 or 2 channels).
Sound Sine(int channels, std::vector<bool> on, double freq, double dbfs, double seconds,
           int rate = 48000) {
    // Samples are interleaved, one per channel for each moment, and channels not marked get zeros.
    // `on` needs an entry for every channel.
    Sound s{rate, channels, {}};
    // Decibels to peak amplitude: -20 gives 0.1, 0 gives 1.0.
    const double amp = std::pow(10.0, dbfs / 20.0);
    for (int i = 0; i < static_cast<int>(seconds * rate); ++i)
        for (int c = 0; c < channels; ++c)
            s.samples.push_back(on[static_cast<std::size_t>(c)]
                                    ? static_cast<float>(amp * std::sin(2 * Pi * freq * i / rate))
                                    : 0.0f);
    return s;
}

TEST(SoundMeasure, LoudnessMatchesTheStandardsReferenceTones) {
    struct Case {
        const char* what;
        Sound sound;
        double lufs;
    };
    Sound withSilence = Sine(2, {true, true}, 997, -20, 4);
    withSilence.samples.resize(withSilence.samples.size() * 3, 0.0f);  // 8 s of silence after
    const Case cases[] = {
        {"997 Hz at 0 dBFS on one channel", Sine(2, {true, false}, 997, 0, 5), -3.01},
        {"997 Hz at -20 dBFS on both", Sine(2, {true, true}, 997, -20, 5), -20.0},
        {"the same at 44.1 kHz", Sine(2, {true, true}, 997, -20, 5, 44100), -20.0},
        {"mono counts on both speakers", Sine(1, {true}, 997, -20, 5), -20.0},
        // Silence is gated away; only the three blocks across the tone's end
        // (3/4, 1/2 and 1/4 tone) pull the 37 whole ones down: 38.5/40 of the power.
        {"silence is gated away", withSilence, -20.0 + 10 * std::log10(38.5 / 40)},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(soundmeasure::IntegratedLoudness(c.sound), c.lufs, 0.05) << c.what;
    // Pure silence has no block left to average; the result is exactly the floor of -70, not minus
    // infinity.
    EXPECT_EQ(soundmeasure::IntegratedLoudness(Sine(2, {false, false}, 997, 0, 2)), -70);
}

TEST(SoundMeasure, PeaksDcFadesAndSeams) {
    // At 44100 Hz a period of 441 Hz is 100 samples, so one second holds 441 whole ones.
    Sound tone = Sine(1, {true}, 441, -6, 1.0, 44100);  // whole periods: loops cleanly
    EXPECT_NEAR(soundmeasure::PeakDb(tone), -6.0, 0.01);
    EXPECT_LT(soundmeasure::DcOffset(tone), 1e-4);
    EXPECT_LT(soundmeasure::SeamJump(tone), 1.1);
    EXPECT_FALSE(soundmeasure::FadesIn(tone, 0.005)) << "starts at once";

    Sound cut = tone;
    // A quarter period less: the last sample is near the trough, about -0.5, while the first is 0,
    // and the wrap jumps between them.
    cut.samples.resize(cut.samples.size() - 25);  // ends mid-period
    EXPECT_GT(soundmeasure::SeamJump(cut), 5);
    EXPECT_FALSE(soundmeasure::FadesOut(cut, 0.005));

    Sound faded = tone;
    const std::size_t ramp = 441;  // 10 ms
    for (std::size_t i = 0; i < ramp; ++i) {
        // The gain rises from 0 at the outermost sample to almost 1 at the 441st, mirrored at the
        // end.
        const auto g = static_cast<float>(i) / ramp;
        faded.samples[i] *= g;
        faded.samples[faded.samples.size() - 1 - i] *= g;
    }
    EXPECT_TRUE(soundmeasure::FadesIn(faded, 0.005));
    EXPECT_TRUE(soundmeasure::FadesOut(faded, 0.005));
    EXPECT_FALSE(soundmeasure::FadesIn(faded, 0.02)) << "a 10 ms ramp is not a 20 ms one";

    // Shifts the tone itself, which is possible only now that the copies above have been made.
    for (float& v : tone.samples) v += 0.01f;
    EXPECT_NEAR(soundmeasure::DcOffset(tone), 0.01, 1e-4);

    // Both -1.0 and 1.0 count as full scale, 0.999 does not: two samples.
    Sound clipped{44100, 2, {0.2f, -1.0f, 0.5f, 1.0f, 0.999f, 0.0f}};
    EXPECT_EQ(soundmeasure::FullScaleSamples(clipped), 2u);
}

TEST(SoundMeasure, TheLongestQuietStretchIsFound) {
    Sound s = Sine(2, {true, true}, 440, -20, 1);
    Sound gap = Sine(2, {false, false}, 440, 0, 0.5);
    s.samples.insert(s.samples.end(), gap.samples.begin(), gap.samples.end());
    Sound more = Sine(2, {true, true}, 440, -20, 1);
    s.samples.insert(s.samples.end(), more.samples.begin(), more.samples.end());
    // The gap runs from 1.0 s to 1.5 s of the 2.5 s. With 1.6 as the last argument, beyond its
    // end, the result is 0.
    EXPECT_NEAR(soundmeasure::LongestQuiet(s, -60, 0), 0.5, 0.06);
    EXPECT_EQ(soundmeasure::LongestQuiet(s, -60, 1.6), 0);
}

}  // namespace
