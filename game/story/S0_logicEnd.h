#pragma once

#include "platform/core/Component.h"
#include "platform/media/VideoPlayer.h"

// The end of the closing video: the video is hidden and the game goes back to
// the menu. With an end card, the card shows first, for `endCardSeconds` or
// until a tap, and then the way back is taken. The request is repeated every
// frame until a transition takes it (one may still be fading in when a clip
// that cannot be opened ends at once); the log line is written once.
class S0_logicEnd : public platform::Component {
public:
    static void Describe(platform::TypeBuilder<S0_logicEnd>& t);

    platform::Ref<platform::VideoPlayer> vp;
    platform::Ref<platform::SceneObject> videoholder;
    platform::Ref<platform::SceneObject> endCard;  // the title, a line, 谢谢游玩; may be empty
    float endCardSeconds = 6;

protected:
    void Update() override;

private:
    bool logged = false;
    double cardShown = 0;
};
