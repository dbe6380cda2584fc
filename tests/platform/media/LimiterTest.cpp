#include "platform/media/Limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using platform::Limiter;

constexpr int Rate = 44100;
constexpr double Pi = 3.14159265358979323846;

// Stereo: a quiet tone for a second, a burst of `loud` for half a second, quiet again.
std::vector<float> QuietLoudQuiet(float loud) {
    std::vector<float> out;
    for (int i = 0; i < Rate * 3; ++i) {
        const double t = static_cast<double>(i) / Rate;
        const bool burst = t >= 1.0 && t < 1.5;
        const auto v = static_cast<float>((burst ? loud : 0.2) * std::sin(2 * Pi * 440 * t));
        out.push_back(v);
        out.push_back(-v);
    }
    return out;
}

float Peak(const std::vector<float>& s, std::size_t from, std::size_t to) {
    float peak = 0;
    for (std::size_t i = from; i < to; ++i) peak = std::max(peak, std::fabs(s[i]));
    return peak;
}

TEST(Limiter, NoSampleLeavesAboveTheCeilingHoweverLoudTheSum) {
    for (float loud : {1.5f, 3.0f, 12.0f}) {
        auto samples = QuietLoudQuiet(loud);
        Limiter limiter(Rate, 2);
        limiter.Process(samples.data(), samples.size() / 2);
        EXPECT_LE(Peak(samples, 0, samples.size()), 0.891f) << "burst " << loud;
        // The burst is held near the ceiling, not crushed far under it.
        EXPECT_GT(Peak(samples, 2 * Rate, 3 * Rate), 0.8f) << "burst " << loud;
    }
}

TEST(Limiter, AQuietMixOnlyLosesTheHeadroomAndComesBackAfterABurst) {
    auto samples = QuietLoudQuiet(4.0f);
    const auto original = samples;
    Limiter limiter(Rate, 2);
    limiter.Process(samples.data(), samples.size() / 2);
    const std::size_t lag = 2 * limiter.LookaheadFrames();
    const float headroom = Limiter::Settings{}.headroom;
    // Before the burst: the input times the headroom, delayed by the look-ahead.
    for (std::size_t i = lag; i < 2 * Rate / 2; ++i)
        ASSERT_FLOAT_EQ(samples[i], original[i - lag] * headroom) << "sample " << i;
    // A second after it: back to the same, to within a small fraction.
    for (std::size_t i = 2 * Rate * 5 / 2; i < samples.size(); ++i)
        ASSERT_NEAR(samples[i], original[i - lag] * headroom, 0.01f) << "sample " << i;
}

TEST(Limiter, TheGainFallsSmoothlyAheadOfAPeakAndRisesSlowlyAfterIt) {
    // A steady level with one spike: the gain must be down when the spike
    // leaves, and the level around it must move in small steps, not a duck.
    constexpr std::size_t Frames = 8000, Spike = 2000;
    std::vector<float> samples(2 * Frames, 0.5f);
    samples[2 * Spike] = samples[2 * Spike + 1] = 3.0f;
    Limiter limiter(Rate, 2);
    limiter.Process(samples.data(), Frames);
    EXPECT_LE(Peak(samples, 0, samples.size()), 0.891f);
    const float level = 0.5f * Limiter::Settings{}.headroom;
    std::vector<float> gains;  // of the steady frames only
    for (std::size_t f = limiter.LookaheadFrames(); f < Frames; ++f)
        if (f != Spike + limiter.LookaheadFrames()) gains.push_back(samples[2 * f] / level);
    float largestStep = 0, lowest = 1;
    for (std::size_t i = 1; i < gains.size(); ++i) {
        largestStep = std::max(largestStep, std::fabs(gains[i] - gains[i - 1]));
        lowest = std::min(lowest, gains[i]);
    }
    EXPECT_LT(lowest, 0.4f) << "the frames next to the spike are limited with it";
    EXPECT_LT(largestStep, 0.05f) << "the gain jumps";
    EXPECT_LT(gains.back(), 0.99f) << "the gain came back at once, not over the release";
}

TEST(Limiter, TheResultDoesNotDependOnHowTheMixIsCutIntoBuffers) {
    const auto input = QuietLoudQuiet(2.5f);
    auto whole = input;
    Limiter one(Rate, 2);
    one.Process(whole.data(), whole.size() / 2);
    auto pieces = input;
    Limiter other(Rate, 2);
    std::size_t at = 0;
    for (std::size_t n = 1; at < pieces.size() / 2; n = n * 3 % 1021 + 1) {
        const std::size_t frames = std::min(n, pieces.size() / 2 - at);
        other.Process(pieces.data() + 2 * at, frames);
        at += frames;
    }
    EXPECT_EQ(whole, pieces);
}

}  // namespace
