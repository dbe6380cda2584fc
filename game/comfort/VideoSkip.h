#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/media/VideoPlayer.h"

// A tap while a video of the room plays offers 跳过 for a few seconds; taking
// it moves the clip to its last frame, so whatever waits for the clip's end
// goes on exactly as if it had played through.
class VideoSkip : public platform::Component {
public:
    static void Describe(platform::TypeBuilder<VideoSkip>& t);

    void Skip();

    platform::Ref<platform::SceneObject> skipButton;  // authored hidden
    float showSeconds = 3;

protected:
    void Update() override;

private:
    // The playing video of the active scene, or nullptr.
    platform::VideoPlayer* Playing() const;
    double shownLeft = 0;
};
