#pragma once

// A throw-away game for the inventory and object tests: the managers, the bar
// and the hand of the persistent scene, small rooms each test writes itself,
// a catalogue with a few records, and a save folder.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "game/core/EventHandler.h"
#include "game/flow/TransitionManager.h"
#include "game/inventory/CursorManager.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/InventoryUI.h"
#include "game/inventory/ItemDataList.h"
#include "game/inventory/ItemDetails.h"
#include "game/inventory/SlotUI.h"
#include "game/objects/ObjectManager.h"
#include "game/save/SaveLoadManager.h"
#include "platform/core/Log.h"
#include "platform/data/TypeBuilder.h"
#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessGame.h"
#include "tests/support/TempFolder.h"

namespace invtest {

using Folder = testsupport::TempFolder;

inline std::string Name(ItemName item) {
    return std::string(platform::EnumName(item));
}

// Writes down what goes over the bus while it lives: "ui DrawKey 0", "ui none -1",
// "selected DrawKey true", "used DrawKey", "pass Bedroom", "change 2".
class BusLog {
public:
    BusLog() {
        EventHandler::UpdateUIEvent.Subscribe(this, &BusLog::OnUpdateUIEvent);
        EventHandler::ItemSelectedEvent.Subscribe(this, &BusLog::OnItemSelectedEvent);
        EventHandler::ItemUsedEvent.Subscribe(this, &BusLog::OnItemUsedEvent);
        EventHandler::GamePassEvent.Subscribe(this, &BusLog::OnGamePassEvent);
        EventHandler::ChangeItemEvent.Subscribe(this, &BusLog::OnChangeItemEvent);
    }
    ~BusLog() {
        EventHandler::UpdateUIEvent.Unsubscribe(this, &BusLog::OnUpdateUIEvent);
        EventHandler::ItemSelectedEvent.Unsubscribe(this, &BusLog::OnItemSelectedEvent);
        EventHandler::ItemUsedEvent.Unsubscribe(this, &BusLog::OnItemUsedEvent);
        EventHandler::GamePassEvent.Unsubscribe(this, &BusLog::OnGamePassEvent);
        EventHandler::ChangeItemEvent.Unsubscribe(this, &BusLog::OnChangeItemEvent);
    }
    BusLog(const BusLog&) = delete;
    BusLog& operator=(const BusLog&) = delete;

    std::vector<std::string> lines;
    // Called inside each UpdateUIEvent, to look at the world at that moment.
    std::function<void(const std::string& line)> onUi;

    std::vector<std::string> Starting(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const auto& l : lines)
            if (l.rfind(prefix, 0) == 0) found.push_back(l);
        return found;
    }

private:
    void OnUpdateUIEvent(const ItemDetails* details, int index) {
        lines.push_back("ui " + (details ? Name(details->itemName) : std::string("none")) + " " +
                        std::to_string(index));
        if (onUi) onUi(lines.back());
    }
    void OnItemSelectedEvent(const ItemDetails* details, bool selected) {
        lines.push_back("selected " + (details ? Name(details->itemName) : std::string("none")) +
                        (selected ? " true" : " false"));
    }
    void OnItemUsedEvent(ItemName item) { lines.push_back("used " + Name(item)); }
    void OnGamePassEvent(const std::optional<std::string>& name) {
        lines.push_back("pass " + name.value_or("-"));
    }
    void OnChangeItemEvent(int index) { lines.push_back("change " + std::to_string(index)); }
};

// Where the fixture's persistent scene puts the bar (reference coordinates).
inline constexpr platform::Vector2 SlotAt{960, 1000};
inline constexpr platform::Vector2 LeftAt{770, 1000};
inline constexpr platform::Vector2 RightAt{1150, 1000};
inline constexpr platform::Vector2 Nowhere{1800, 200};

// The persistent scene: flow managers, the inventory managers, the bar (shown
// in story scenes only, as in the game) and the hand with its held item.
inline std::string PersistentScene() {
    return R"({ "objects": [
      { "name": "GameManager", "components": [ { "type": "GameManager" } ] },
      { "name": "TransitionManager", "components": [
          { "type": "TransitionManager", "startScene": "Bedroom",
            "fadeCanvasGroup": "FadeCanvas/FadePanel", "fadeDuration": 0.1 } ] },
      { "name": "SaveLoadManager", "components": [ { "type": "SaveLoadManager" } ] },
      { "name": "SoundManager", "components": [ { "type": "AudioSource", "loop": true, "volume": 1 }, { "type": "SoundManager" } ] },
      { "name": "InventoryManager", "components": [
          { "type": "InventoryManager", "itemData": "data/ItemDataList.json", "slotUI": "InventoryCanvas/Bar/Slot" } ] },
      { "name": "ObjectManager", "components": [ { "type": "ObjectManager" } ] },
      { "name": "CursorManager", "components": [ { "type": "CursorManager", "hand": "CursorCanvas/Hand",
          "heldItemImage": "CursorCanvas/Hand/HeldItem" } ] },
      { "name": "InventoryCanvas", "components": [
          { "type": "Canvas", "sortOrder": 40 },
          { "type": "InventoryUI", "leftButton": "InventoryCanvas/Bar/LeftButton",
            "rightButton": "InventoryCanvas/Bar/RightButton", "slotUI": "InventoryCanvas/Bar/Slot" },
          { "type": "ShowInStoryScenes", "target": "InventoryCanvas/Bar" } ],
        "children": [
          { "name": "Bar", "position": [960, 1000], "components": [
              { "type": "UiRect", "size": [560, 150] }, { "type": "Image", "sprite": "images/bar.svg" } ],
            "children": [
              { "name": "LeftButton", "position": [-190, 0], "components": [
                  { "type": "UiRect", "size": [84, 112] },
                  { "type": "Button", "interactable": false, "onClick": [
                      { "object": "InventoryCanvas", "component": "InventoryUI", "method": "SwitchItem", "arg": -1 } ] } ] },
              { "name": "RightButton", "position": [190, 0], "components": [
                  { "type": "UiRect", "size": [84, 112] },
                  { "type": "Button", "interactable": false, "onClick": [
                      { "object": "InventoryCanvas", "component": "InventoryUI", "method": "SwitchItem", "arg": 1 } ] } ] },
              { "name": "Slot", "active": false, "components": [
                  { "type": "UiRect", "size": [140, 140] },
                  { "type": "SlotUI", "itemImage": "InventoryCanvas/Bar/Slot/ItemImage",
                    "tooltip": "InventoryCanvas/Bar/Tooltip", "withDrag": "images/drag.svg" } ],
                "children": [
                  { "name": "ItemImage", "components": [
                      { "type": "UiRect", "size": [128, 128], "raycastTarget": false }, { "type": "Image" } ] } ] },
              { "name": "Tooltip", "active": false, "position": [0, -122], "components": [
                  { "type": "UiRect", "size": [360, 80], "raycastTarget": false },
                  { "type": "ItemTooltip", "itemNameText": "InventoryCanvas/Bar/Tooltip/NameText" } ],
                "children": [
                  { "name": "NameText", "components": [
                      { "type": "UiRect", "size": [340, 60], "raycastTarget": false }, { "type": "Text" } ] } ] } ] } ] },
      { "name": "CursorCanvas", "components": [ { "type": "Canvas", "sortOrder": 90 } ], "children": [
          { "name": "Hand", "active": false, "components": [
              { "type": "UiRect", "size": [96, 96], "raycastTarget": false } ], "children": [
              { "name": "HeldItem", "position": [52, 40], "components": [
                  { "type": "UiRect", "size": [64, 64], "raycastTarget": false }, { "type": "Image" } ] } ] } ] },
      { "name": "FadeCanvas", "components": [ { "type": "Canvas", "sortOrder": 100 } ], "children": [
          { "name": "FadePanel", "position": [960, 540], "components": [
              { "type": "UiRect", "size": [1920, 1080] },
              { "type": "Image", "color": [0, 0, 0, 1] },
              { "type": "CanvasGroup", "alpha": 0, "blocksRaycasts": false } ] } ] } ] })";
}

// A scene from the JSON of its objects, separated by commas.
inline std::string Scene(const std::string& objects) {
    return R"({ "objects": [ )" + objects + " ] }";
}

// A world item: tag "Item", a collider, a picture.
inline std::string WorldItem(const std::string& name, ItemName item, platform::Vector2 at,
                             bool active = true) {
    return R"({ "name": ")" + name + R"(", "tag": "Item", "active": )" +
           (active ? "true" : "false") + R"(, "position": [)" + std::to_string(at.x) + ", " +
           std::to_string(at.y) + R"(], "components": [
        { "type": "SpriteRenderer", "sprite": "images/)" +
           name + R"(.svg", "sortingOrder": 2 },
        { "type": "BoxCollider2D", "size": [80, 80] },
        { "type": "Item", "itemName": ")" +
           Name(item) + R"(" } ] })";
}

// A scene exit to `to`.
inline std::string Exit(const std::string& name, const std::string& from, const std::string& to,
                        platform::Vector2 at) {
    return R"({ "name": ")" + name + R"(", "tag": "Teleport", "position": [)" +
           std::to_string(at.x) + ", " + std::to_string(at.y) + R"(], "components": [
        { "type": "BoxCollider2D", "size": [100, 100] },
        { "type": "Teleport", "sceneFrom": ")" +
           from + R"(", "sceneToGO": ")" + to + R"(" } ] })";
}

struct Game {
    platform::LogCapture
        quiet;  // the engine's notes (missing pictures, music) stay out of the test output
    Folder assets{"assets"};
    Folder data{"data"};
    std::unique_ptr<platform::HeadlessGame> game;

    Game() {
        // Stand-ins for the clips: the headless audio device only records their paths.
        for (const char* clip : {"Music/SE/sound_Click.wav", "Music/SE/sound_pickup.wav",
                                 "Music/SE/sound_use_item.wav", "Music/SE/sound_TurningKey.wav"})
            assets.Write(clip, "clip");
        // A picture with a size of its own, for the slot's native size.
        assets.Write("images/items/ClockKey.svg",
                     R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="80"></svg>)");
        // No record for Puzzle01: it has a display name but no picture.
        assets.Write("data/ItemDataList.json", R"({ "type": "ItemDataList", "itemDetailsList": [
            { "itemName": "DrawKey", "itemSprite": "images/items/DrawKey.svg" },
            { "itemName": "ClockKey", "itemSprite": "images/items/ClockKey.svg" },
            { "itemName": "Needle", "itemSprite": "images/items/Needle.svg" },
            { "itemName": "Redflower", "itemSprite": "images/items/Redflower.svg" },
            { "itemName": "Blueflower", "itemSprite": "images/items/Blueflower.svg" },
            { "itemName": "Purpleflower", "itemSprite": "images/items/Purpleflower.svg" },
            { "itemName": "Whiteflower", "itemSprite": "images/items/Whiteflower.svg" } ] })");
        assets.Write("data/GameRealKey_Test.json",
                     R"({ "type": "GameRealKey_SQ", "gameName": "Flower_main" })");
        assets.Write("scenes/Menu.scene.json", Scene(""));
        assets.Write("scenes/Persistent.scene.json", PersistentScene());
        Rooms("", "");
    }

    void Rooms(const std::string& bedroom, const std::string& flowerRoom) {
        assets.Write("scenes/Bedroom.scene.json", Scene(bedroom));
        assets.Write("scenes/Flower_main.scene.json", Scene(flowerRoom));
        assets.Write("data/StoryScenes.json",
                     R"({ "type": "StoryScenes", "storyScenes": [ "Bedroom", "Flower_main" ] })");
    }

    // Starts the game and plays a new game into the Bedroom.
    void StartInBedroom() {
        Boot();
        EventHandler::CallStartNewGameEvent(1);
        Settle();
    }
    // Starts the engine with the persistent scene and lets the menu come up.
    void Boot() {
        game = std::make_unique<platform::HeadlessGame>(
            platform::HeadlessGame::Options{assets.Path(), data.Path(), 1.0 / 60});
        RegisterGameTypes(Engine().Types());
        Engine().LoadSceneNow("Persistent");
        game->Step(2);
    }
    // Steps until no transition runs (and at least one frame).
    void Settle() {
        game->Step();
        for (int i = 0; i < 600 && Transitions().IsTransitionRunning(); ++i) game->Step();
    }
    void Travel(const std::string& to) {
        Transitions().Transition(ActiveName(), to);
        Settle();
    }
    void Tap(platform::Vector2 at, bool touch = false) {
        game->Tap(at, touch);
        Settle();
    }

    platform::Engine& Engine() { return game->GetEngine(); }
    TransitionManager& Transitions() { return *TransitionManager::Instance(); }
    InventoryManager& Inventory() { return *InventoryManager::Instance(); }
    ObjectManager& Objects() { return *Engine().FindAll<ObjectManager>().at(0); }
    CursorManager& Cursor() { return *Engine().FindAll<CursorManager>().at(0); }
    InventoryUI& Bar() { return *Engine().FindAll<InventoryUI>().at(0); }
    platform::SceneObject& Persistent(const std::string& path) {
        return *Engine().GetScene("Persistent")->Find(path);
    }
    SlotUI& Slot() { return *Persistent("InventoryCanvas/Bar/Slot").GetComponent<SlotUI>(); }
    platform::SceneObject& Tooltip() { return Persistent("InventoryCanvas/Bar/Tooltip"); }
    platform::SceneObject& Hand() { return Persistent("CursorCanvas/Hand"); }
    bool LeftOn() {
        return Persistent("InventoryCanvas/Bar/LeftButton")
            .GetComponent<platform::Button>()
            ->interactable;
    }
    bool RightOn() {
        return Persistent("InventoryCanvas/Bar/RightButton")
            .GetComponent<platform::Button>()
            ->interactable;
    }
    const ItemDetails* Record(ItemName item) {
        std::string error;
        auto list = Engine().GetAssets().LoadData<ItemDataList>("data/ItemDataList.json", error);
        return list->GetItemDetails(item);
    }

    std::string ActiveName() {
        auto* scene = Engine().ActiveScene();
        return scene ? scene->Name() : "-";
    }
    // An object of the active scene by path.
    platform::SceneObject* Find(const std::string& path) {
        return Engine().ActiveScene()->Find(path);
    }
    template <class T>
    T* Get(const std::string& path) {
        platform::SceneObject* object = Find(path);
        return object ? object->GetComponent<T>() : nullptr;
    }

    bool HasSave() const { return data.Exists("SAVE/data.sav"); }
    nlohmann::json Save() const { return nlohmann::json::parse(data.Read("SAVE/data.sav")); }
    std::size_t Sounds(const std::string& what) { return game->Audio().Count(what); }
};

}  // namespace invtest
