#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/world/Sprite.h"

// Marks every tappable object of the room with a soft outline: for a moment
// after Flash() (the corner button), and faintly all the time while the
// "show what can be tapped" setting is on. Sits on a canvas above the world
// and below the bar; the marks never take the pointer.
class Hotspots : public platform::Component {
public:
    static void Describe(platform::TypeBuilder<Hotspots>& t);

    void Flash();

    platform::SpriteRef markSprite;
    float seconds = 1.5f;
    float padding = 24;
    // How strong a flash's marks are all along while the player asks for less motion.
    static constexpr float FlashAlpha = 0.8f;

    // The objects marked in the last frame.
    const std::vector<platform::Ref<platform::SceneObject>>& Marked() const { return marked; }
    bool Flashing() const { return flashLeft > 0; }

protected:
    void Update() override;

private:
    platform::SceneObject& MarkAt(std::size_t index);
    void HideMarksFrom(std::size_t index);

    double flashLeft = 0;
    std::vector<platform::Ref<platform::SceneObject>> marks;
    std::vector<platform::Ref<platform::SceneObject>> marked;
};
