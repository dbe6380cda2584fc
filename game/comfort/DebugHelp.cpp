/*
 * Drives the developer panel: Awake collects the story scenes, the Next methods move one of two
 * indexes, and the other buttons act on what is selected. Each button method checks DebugMode
 * again, so a call in a normal run has no effect. The results go out through the game's own
 * managers and events, as in ordinary play.
 */
#include "game/comfort/DebugHelp.h"

#include "game/core/EventHandler.h"
#include "game/core/StoryScenes.h"
#include "game/flow/MiniGame.h"
#include "game/flow/TransitionManager.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/ItemName.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/data/TypeBuilder.h"
#include "platform/engine/Engine.h"

namespace {

// Shared by all instances, since CollidersShown is static and is asked without an object;
// OnDisable resets it so the outlines do not outlive the panel.
bool collidersShown = false;

const std::vector<std::pair<std::string_view, ItemName>>& Items() {
    return platform::EnumTraits<ItemName>::Entries();
}

// Moves within first..count-1 and wraps at both ends. C++ remainders keep the sign of the
// dividend, hence the second addition of `span`: index 1, delta -1, count 5, first 1 gives -1,
// then 3, and so index 4. With nothing to choose from it returns `first`.
std::size_t Wrap(std::size_t index, int delta, std::size_t count, std::size_t first) {
    if (count <= first) return first;
    const long span = static_cast<long>(count - first);
    long i = static_cast<long>(index - first) + delta;
    i = ((i % span) + span) % span;
    return first + static_cast<std::size_t>(i);
}

}  // namespace

void DebugHelp::Describe(platform::TypeBuilder<DebugHelp>& t) {
    t.Field("panel", &DebugHelp::panel);
    t.Field("sceneText", &DebugHelp::sceneText);
    t.Field("itemText", &DebugHelp::itemText);
    t.Method("NextScene", &DebugHelp::NextScene);
    t.Method("GoToScene", &DebugHelp::GoToScene);
    t.Method("NextItem", &DebugHelp::NextItem);
    t.Method("GrantItem", &DebugHelp::GrantItem);
    t.Method("PassRoomGames", &DebugHelp::PassRoomGames);
    t.Method("ToggleColliders", &DebugHelp::ToggleColliders);
}

bool DebugHelp::CollidersShown() {
    return collidersShown;
}

void DebugHelp::Awake() {
    platform::Engine& engine = GetEngine();
    if (!engine.DebugMode()) {
        if (panel) panel->SetActive(false);
        return;
    }
    for (const std::string& name : engine.SceneNames())
        if (StoryScenes::IsStoryScene(engine, name)) scenes.push_back(name);
    if (panel) panel->SetActive(true);
    platform::Log::Write("debug: developer help on");
    Refresh();
}

void DebugHelp::OnDisable() {
    collidersShown = false;
}

const std::string& DebugHelp::SelectedScene() const {
    // The return type is a reference, so the empty case needs a string that outlives the call.
    static const std::string none;
    return scenes.empty() ? none : scenes[sceneIndex];
}

void DebugHelp::Refresh() {
    if (sceneText) sceneText->SetText(SelectedScene());
    if (itemText && itemIndex < Items().size()) {
        const ItemName item = Items()[itemIndex].second;
        // An item without a display name is shown by its enum entry's name.
        const std::string_view shown = ItemDisplayName(item);
        itemText->SetText(std::string(shown.empty() ? Items()[itemIndex].first : shown));
    }
}

void DebugHelp::NextScene(int delta) {
    if (!GetEngine().DebugMode()) return;
    sceneIndex = Wrap(sceneIndex, delta, scenes.size(), 0);
    Refresh();
}

void DebugHelp::GoToScene() {
    platform::Engine& engine = GetEngine();
    if (!engine.DebugMode() || scenes.empty()) return;
    TransitionManager* transitions = TransitionManager::Instance();
    platform::Scene* room = engine.ActiveScene();
    if (!transitions || !room) return;
    // Paused talks refuse transitions: the developer wants to go anyway.
    EventHandler::CallGameStateChangeEvent(GameState::GamePlay);
    transitions->Transition(room->Name(), SelectedScene());
}

void DebugHelp::NextItem(int delta) {
    if (!GetEngine().DebugMode()) return;
    // Starts at 1, so the selection wraps past None.
    itemIndex = Wrap(itemIndex, delta, Items().size(), 1);
    Refresh();
}

void DebugHelp::GrantItem() {
    if (!GetEngine().DebugMode() || itemIndex >= Items().size()) return;
    if (InventoryManager* inventory = InventoryManager::Instance())
        inventory->AddItem(Items()[itemIndex].second);
}

void DebugHelp::PassRoomGames() {
    platform::Engine& engine = GetEngine();
    if (!engine.DebugMode()) return;
    platform::Scene* room = engine.ActiveScene();
    // FindAll is not limited to the active room, so the owner scene is compared; a game without a
    // name has nothing to report as passed.
    for (MiniGame* game : engine.FindAll<MiniGame>())
        if (room && &game->Object().OwnerScene() == room && !game->gameName.empty())
            EventHandler::CallGamePassEvent(game->gameName);
}

void DebugHelp::ToggleColliders() {
    if (!GetEngine().DebugMode()) return;
    collidersShown = !collidersShown;
}
