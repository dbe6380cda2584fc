#pragma once

#include <cstddef>
#include <deque>
#include <vector>

namespace platform {

// The last stage of the game's mix: a fixed headroom gain, then a look-ahead
// peak limiter, so the sum of music, effects and video sound never reaches
// full scale however many play at once. The gain falls ahead of a peak (over
// the look-ahead, no overshoot) and comes back slowly (release), so a
// limited passage sounds quieter, not distorted. Works on interleaved floats
// in place; the output lags the input by LookaheadFrames().
class Limiter {
public:
    struct Settings {
        float headroom = 0.75f;     // -2.5 dB on the sum before limiting
        float ceiling = 0.891f;     // -1 dBFS: no sample leaves louder than this
        double lookahead = 0.0015;  // seconds
        double release = 0.12;      // seconds for the gain to come most of the way back
    };

    Limiter(int rate, int channelCount) : Limiter(rate, channelCount, Settings{}) {}
    Limiter(int rate, int channelCount, Settings chosen);

    void Process(float* samples, std::size_t frames);
    std::size_t LookaheadFrames() const { return window; }
    // The gain applied to the frame that left last (1: not limiting).
    float CurrentGain() const { return gain; }

private:
    Settings settings;
    int channels;
    std::size_t window;
    double releaseStep;
    // Delay line of the last `window` frames (after headroom).
    std::vector<float> delay;
    std::size_t delayPos = 0;
    // Sliding minimum of the per-frame gains needed, as (frame index, gain).
    std::deque<std::pair<std::size_t, float>> minima;
    // Running mean of that minimum over the window: smooths the fall.
    std::vector<float> recentMinima;
    double minimaSum = 0;
    std::size_t frameIndex = 0;
    float gain = 1;
};

}  // namespace platform
