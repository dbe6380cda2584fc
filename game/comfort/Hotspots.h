#pragma once

#include <memory>
#include <vector>

#include "game/comfort/ObjectLabels.h"
#include "platform/core/Vector.h"

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/world/Sprite.h"

// Marks every tappable object of the room with a soft outline: for a moment
// after Flash() (the corner button), and faintly all the time while the
// "show what can be tapped" setting is on. A flash also writes each named
// object's name beside its mark, where it lies on no mark, no other name and
// no button. Sits on a canvas above the world and below the bar; the marks
// and names never take the pointer.
class Hotspots : public platform::Component {
public:
    static void Describe(platform::TypeBuilder<Hotspots>& t);

    void Flash();

    platform::SpriteRef markSprite;
    float seconds = 1.5f;
    float padding = 24;
    std::shared_ptr<const ObjectLabels> names;  // none: no names
    platform::SpriteRef nameSprite;
    int nameFontSize = 38;
    platform::Color nameColor{0.95f, 0.9f, 0.72f, 1};
    // How strong a flash's marks are all along while the player asks for less motion.
    static constexpr float FlashAlpha = 0.8f;
    // How far from its mark a name may go: this many steps of half its height.
    static constexpr int MaxRings = 10;

    // The objects marked in the last frame.
    const std::vector<platform::Ref<platform::SceneObject>>& Marked() const { return marked; }
    bool Flashing() const { return flashLeft > 0; }
    // The names shown in the last frame, each with its box, in reference pixels.
    struct ShownName {
        platform::Ref<platform::SceneObject> object;
        std::string name;
        platform::Rect box;
    };
    const std::vector<ShownName>& Names() const { return shownNames; }

protected:
    void Update() override;

private:
    platform::SceneObject& MarkAt(std::size_t index);
    void HideMarksFrom(std::size_t index);
    platform::SceneObject& NameAt(std::size_t index);
    void HideNamesFrom(std::size_t index);
    // Writes the names of the marked objects beside their marks.
    void PlaceNames(const std::vector<platform::Rect>& markRects);

    double flashLeft = 0;
    std::vector<platform::Ref<platform::SceneObject>> marks;
    std::vector<platform::Ref<platform::SceneObject>> marked;
    std::vector<platform::Ref<platform::SceneObject>> nameBoxes;
    std::vector<ShownName> shownNames;
    // What the names were last placed for, and where they went.
    std::vector<platform::Rect> namedMarks;
    platform::Rect namedScreen;
    std::vector<platform::Ref<platform::SceneObject>> namedObjects;
    std::vector<ShownName> lastNames;
    int namedVersion = -1;
};
