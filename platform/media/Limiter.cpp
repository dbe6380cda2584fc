#include "platform/media/Limiter.h"

#include <algorithm>
#include <cmath>

namespace platform {

Limiter::Limiter(int rate, int channelCount, Settings chosen)
    : settings(chosen),
      channels(std::max(1, channelCount)),
      window(
          std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(chosen.lookahead * rate)))),
      // The gain climbs back exponentially: 1 - 1/e of the way in `release`.
      releaseStep(1.0 - std::exp(-1.0 / (std::max(1e-4, chosen.release) * rate))),
      delay(window * static_cast<std::size_t>(channels), 0.0f),
      recentMinima(window, 1.0f),
      minimaSum(static_cast<double>(window)) {}

void Limiter::Process(float* samples, std::size_t frames) {
    const auto stride = static_cast<std::size_t>(channels);
    for (std::size_t f = 0; f < frames; ++f, ++frameIndex) {
        float* frame = samples + f * stride;
        float peak = 0;
        for (std::size_t c = 0; c < stride; ++c) {
            frame[c] *= settings.headroom;
            peak = std::max(peak, std::fabs(frame[c]));
        }
        const float needed = peak > settings.ceiling ? settings.ceiling / peak : 1.0f;

        // The smallest gain any frame in the window needs...
        while (!minima.empty() && minima.back().second >= needed) minima.pop_back();
        minima.emplace_back(frameIndex, needed);
        // The window holds this frame and the `window` before it, the one leaving
        // the delay line among them.
        while (minima.front().first + window < frameIndex) minima.pop_front();
        const float windowMin = minima.front().second;
        // ...averaged over the window: every term is at most what the frame
        // leaving the delay line needs, so the mean is too, and it falls smoothly.
        float& slot = recentMinima[frameIndex % window];
        minimaSum += windowMin - slot;
        slot = windowMin;
        const auto smoothed = static_cast<float>(minimaSum / static_cast<double>(window));

        if (smoothed < gain)
            gain = smoothed;
        else
            gain += static_cast<float>((smoothed - gain) * releaseStep);

        float* delayed = delay.data() + delayPos * stride;
        for (std::size_t c = 0; c < stride; ++c) {
            const float in = frame[c];
            // The clamp only guards against rounding in the running mean.
            frame[c] = std::clamp(delayed[c] * gain, -settings.ceiling, settings.ceiling);
            delayed[c] = in;
        }
        delayPos = (delayPos + 1) % window;
    }
}

}  // namespace platform
