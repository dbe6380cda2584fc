#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

// The dialogue test scene's chooser: a button per conversation starts it;
// when it has ended (its object hidden), the chooser comes back.
class DialogueBench : public platform::Component {
public:
    static void Describe(platform::TypeBuilder<DialogueBench>& t);

    // Hides the chooser and activates dialogues[which].
    void Play(int which);

    platform::Ref<platform::SceneObject> menu;
    std::vector<platform::Ref<platform::SceneObject>> dialogues;

protected:
    void Update() override;
};
