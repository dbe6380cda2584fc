#pragma once

#include "game/objects/Interactive.h"

// Five placed pieces bring the ladder: the door sound, `tele` hidden, and a
// second later the ladder button and `isDone`. It fires once per load of its
// scene (its pieces stay placed, so the test would hold every frame), and only
// hides `tele` when the ladder came on an earlier visit.
class S2_SwitchLadder : public Interactive {
public:
    static void Describe(platform::TypeBuilder<S2_SwitchLadder>& t);

    void actladder();
    void OnAfterSceneLoadedEvent();

    platform::Ref<platform::SceneObject> Pz1;
    platform::Ref<platform::SceneObject> Pz2;
    platform::Ref<platform::SceneObject> Pz3;
    platform::Ref<platform::SceneObject> Pz4;
    platform::Ref<platform::SceneObject> Pz5;
    platform::Ref<platform::SceneObject> BtnLadder;
    platform::Ref<platform::SceneObject> tele;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool fired = false;
};
