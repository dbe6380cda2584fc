/*
 * Stands in for video playback by counting time instead of showing pictures. Opening a clip uses a
 * Theora decoder just to learn its frame count and rate; the stream then works out the current
 * frame from the seconds it is advanced by.
 */
#include <cmath>

#include "platform/core/Log.h"
#include "platform/headless/HeadlessGame.h"
#include "platform/media/TheoraDecoder.h"

namespace platform {
namespace {

class StubVideoStream : public VideoStream {
public:
    StubVideoStream(std::int64_t frameCount, double frameRate)
        : frames(frameCount), rate(frameRate) {}
    std::int64_t FrameCount() const override { return frames; }
    double FrameRate() const override { return rate; }
    std::int64_t CurrentFrame() const override { return current; }
    void Play() override {
        playing = true;
        elapsed = 0;
        // No frame is current until the first Advance.
        current = -1;
    }
    void Stop() override { playing = false; }
    void Advance(double seconds) override {
        if (!playing) return;
        elapsed += seconds;
        // At 30 frames a second, 0.1 seconds is frame 3; the small addition keeps a sum that fell
        // just short from giving 2.
        auto due = static_cast<std::int64_t>(std::floor(elapsed * rate + 1e-9));
        current = std::min(due, frames - 1);
        // The last frame lasts its full time: with 90 frames at 30, frame 89 is current from about
        // 2.97 seconds, but playing ends at 3.
        if (due >= frames) playing = false;
    }
    bool Finished() const override { return !playing && current == frames - 1; }
    std::uint32_t TextureId() const override { return 0; }

private:
    std::int64_t frames;
    double rate;
    std::int64_t current = -1;
    double elapsed = 0;
    bool playing = false;
};

}  // namespace

std::unique_ptr<VideoStream> StubVideoDevice::Open(const std::string& clip,
                                                   const std::string& sound, std::string& error) {
    auto decoder = OpenTheoraAsset(*assets, clip, error);
    if (!decoder) return nullptr;
    // Counted only once the clip has opened, so failed attempts do not show in Opened().
    ++opened;
    // As the SDL player: the clip plays without its sound, and says so once.
    if (!sound.empty() && !assets->Exists(sound)) Log::Write("missing sound: " + sound);
    return std::make_unique<StubVideoStream>(decoder->FrameCount(), decoder->FrameRate());
}

}  // namespace platform
