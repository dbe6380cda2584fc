#pragma once

#include "platform/core/Component.h"

// The finale of chapter 1: when both clock hands are in place, the sounds,
// the music, the closing talk; then it removes itself, so it fires once.
class S1_ClockEnd : public platform::Component {
public:
    static void Describe(platform::TypeBuilder<S1_ClockEnd>& t);

    void ClockEnd();

    platform::Ref<platform::SceneObject> s1;
    platform::Ref<platform::SceneObject> s2;
    platform::Ref<platform::SceneObject> S1EndTalk;

protected:
    void Awake() override;
    void Update() override;
};
