#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// One opened clip. Frame count and rate are known right after opening.
class VideoStream {
public:
    virtual ~VideoStream() = default;
    virtual std::int64_t FrameCount() const = 0;
    virtual double FrameRate() const = 0;
    // Index of the frame on screen; -1 before the first.
    virtual std::int64_t CurrentFrame() const = 0;
    // Starts (or restarts) playback with the clip's separate sound, if any.
    virtual void Play() = 0;
    virtual void Stop() = 0;
    // Advances playback by `seconds`; runs once per frame while playing.
    virtual void Advance(double seconds) = 0;
    virtual bool Finished() const = 0;
    // Backend texture holding the current frame (0 when none), for DrawCommand::Texture.
    virtual std::uint32_t TextureId() const = 0;
};

class VideoDevice {
public:
    virtual ~VideoDevice() = default;
    // Opens `clip` (an .ogv asset); `sound` is an .ogg asset or empty. Nothing on failure,
    // with the reason in `error`.
    virtual std::unique_ptr<VideoStream> Open(const std::string& clip, const std::string& sound,
                                              std::string& error) = 0;
    // The volume of the clips' sound (0..1), for those playing and those to come;
    // the game gives it the music's setting.
    virtual void SetSoundVolume(float volume) = 0;
};

}  // namespace platform
