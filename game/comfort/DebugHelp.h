#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

// The developer's panel, only with --debug: pick a story scene and go there,
// pick an item and get it, pass the room's games, outline every collider.
// In a normal run it hides its panel and does nothing.
class DebugHelp : public platform::Component {
public:
    static void Describe(platform::TypeBuilder<DebugHelp>& t);

    // True while the colliders are outlined (the marks show every collider).
    static bool CollidersShown();

    void NextScene(int delta);
    void GoToScene();
    void NextItem(int delta);
    void GrantItem();
    void PassRoomGames();
    void ToggleColliders();

    platform::Ref<platform::SceneObject> panel;  // authored hidden
    platform::Ref<platform::Text> sceneText;
    platform::Ref<platform::Text> itemText;

    const std::string& SelectedScene() const;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void Refresh();
    std::vector<std::string> scenes;
    std::size_t sceneIndex = 0;
    std::size_t itemIndex = 1;  // 0 is None
};
