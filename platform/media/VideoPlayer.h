#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/media/VideoDevice.h"
#include "platform/ui/Image.h"

namespace platform {

// Plays a Theora clip into a UI image, with the clip's sound beside it.
class VideoPlayer : public Component {
public:
    static void Describe(TypeBuilder<VideoPlayer>& t);

    void Play();
    void Stop();
    // Moves a playing clip straight to its last frame, which then shows as the
    // clip's end does (those who wait for the last frame see it as usual).
    void SkipToEnd();
    // Also while a clip asked to play is still on its way (see Waiting).
    bool IsPlaying() const { return playing; }
    // The clip or its sound is still downloading (AssetSource::Arriving): it
    // opens once both are in, and plays then if it was asked to. Not ended.
    bool Waiting() const { return waiting; }
    // A playing video shows a new picture on every frame or so.
    double SecondsUntilChange() const override {
        return playing ? 0 : Component::SecondsUntilChange();
    }
    // The frame on screen (-1 before the first) and the clip's frame count (0
    // when the clip could not be opened), both 64-bit and signed so that
    // Frame() + 1 == FrameCount() compares like numbers.
    std::int64_t Frame() const;
    std::int64_t FrameCount() const;

    std::string clip;   // assets path of the .ogv
    std::string sound;  // assets path of the .ogg, or empty
    Ref<Image> target;
    bool playOnAwake = true;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    bool Open();
    bool Arriving();
    std::unique_ptr<VideoStream> stream;
    bool playing = false;
    bool waiting = false;
    bool openFailed = false;
    // What the clip had reached when it was hidden and its stream given back.
    std::int64_t shownFrame = -1;
    std::int64_t shownCount = 0;
};

}  // namespace platform
