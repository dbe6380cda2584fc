#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// Shows `target` while the active scene is a story scene and hides it
// otherwise (in the menu, and while a transition swaps the scenes), so the
// back-to-menu button is there only where there is something to leave.
class ShowInStoryScenes : public platform::Component {
public:
    static void Describe(platform::TypeBuilder<ShowInStoryScenes>& t);

    platform::Ref<platform::SceneObject> target;

protected:
    void Awake() override;
    void Update() override;

private:
    void Apply();
};
