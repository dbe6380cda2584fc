/*
 * Writes a small set of scenes and data as JSON text into an assets folder and runs the game on
 * it. Game's constructor lays down the catalogue, the persistent scene and two empty rooms; a test
 * may replace the rooms with Rooms, and StartInBedroom then boots the game and plays into the
 * first one. After that the accessors look up the live managers and bar parts at each call, by
 * type or by object path, so they need a booted game. BusLog listens beside them and turns bus
 * events into text lines that a test can compare in order. The tap positions and object paths
 * repeat the layout in PersistentScene and must change with it.
 */
#pragma once

// A throw-away game for the inventory and object tests: the managers, the bar
// and the hand of the persistent scene, small rooms each test writes itself,
// a catalogue with a few records, and a save folder.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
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
#include "platform/ui/Button.h"
#include "tests/support/Game.h"
#include "tests/support/SceneParts.h"

namespace invtest {

using testsupport::Exit;
using testsupport::Name;
using testsupport::Scene;
using testsupport::WorldItem;

// Writes down what goes over the bus while it lives: "ui DrawKey 0", "ui none -1",
// "selected DrawKey true", "used DrawKey", "pass Bedroom", "change 2".
class BusLog {
public:
    // Hears only what is announced from now on: made after StartInBedroom, it misses the empty
    // refresh of the first load.
    BusLog() {
        EventHandler::UpdateUIEvent.Subscribe(this, &BusLog::OnUpdateUIEvent);
        EventHandler::ItemSelectedEvent.Subscribe(this, &BusLog::OnItemSelectedEvent);
        EventHandler::ItemUsedEvent.Subscribe(this, &BusLog::OnItemUsedEvent);
        EventHandler::GamePassEvent.Subscribe(this, &BusLog::OnGamePassEvent);
        EventHandler::ChangeItemEvent.Subscribe(this, &BusLog::OnChangeItemEvent);
    }
    // The events are static and outlive the log, so each subscription made above needs its
    // counterpart here; one left over would call into a destroyed object.
    ~BusLog() {
        EventHandler::UpdateUIEvent.Unsubscribe(this, &BusLog::OnUpdateUIEvent);
        EventHandler::ItemSelectedEvent.Unsubscribe(this, &BusLog::OnItemSelectedEvent);
        EventHandler::ItemUsedEvent.Unsubscribe(this, &BusLog::OnItemUsedEvent);
        EventHandler::GamePassEvent.Unsubscribe(this, &BusLog::OnGamePassEvent);
        EventHandler::ChangeItemEvent.Unsubscribe(this, &BusLog::OnChangeItemEvent);
    }
    // The bus knows a subscriber by its address, so a copy would hear nothing and still
    // unsubscribe itself at its end.
    BusLog(const BusLog&) = delete;
    BusLog& operator=(const BusLog&) = delete;

    // In order of arrival, all kinds mixed. A test may clear it to start counting afresh.
    std::vector<std::string> lines;
    // Called inside each UpdateUIEvent, to look at the world at that moment.
    std::function<void(const std::string& line)> onUi;

    // rfind with position 0 matches at the very start only: "ui" finds "ui none -1" but not "used
    // DrawKey". The result holds copies, in the order they were written.
    std::vector<std::string> Starting(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const auto& l : lines)
            if (l.rfind(prefix, 0) == 0) found.push_back(l);
        return found;
    }

private:
    // A null record becomes "none", and the index tells the cases apart: "ui none -1" is the empty
    // bar, "ui none 0" an item at position 0 that has no catalogue record.
    void OnUpdateUIEvent(const ItemDetails* details, int index) {
        lines.push_back("ui " + (details ? Name(details->itemName) : std::string("none")) + " " +
                        std::to_string(index));
        // Called after the line is stored, so the callback finds it in lines as well. It receives
        // a reference into that vector and must not add to or clear it while it still uses the
        // line.
        if (onUi) onUi(lines.back());
    }
    void OnItemSelectedEvent(const ItemDetails* details, bool selected) {
        lines.push_back("selected " + (details ? Name(details->itemName) : std::string("none")) +
                        (selected ? " true" : " false"));
    }
    void OnItemUsedEvent(ItemName item) { lines.push_back("used " + Name(item)); }
    // An absent name is written as "-", which keeps it apart from an empty one.
    void OnGamePassEvent(const std::optional<std::string>& name) {
        lines.push_back("pass " + name.value_or("-"));
    }
    // The position asked for, written even when the list has no such place and no "ui" line
    // follows.
    void OnChangeItemEvent(int index) { lines.push_back("change " + std::to_string(index)); }
};

// Where the fixture's persistent scene puts the bar (reference coordinates).
inline constexpr platform::Vector2 SlotAt{960, 1000};
// The bar's centre plus the button's offset: 960 - 190 = 770.
inline constexpr platform::Vector2 LeftAt{770, 1000};
// Likewise 960 + 190 = 1150.
inline constexpr platform::Vector2 RightAt{1150, 1000};
// Outside the bar, which covers x 680 to 1240 and y 925 to 1075; used to take the mouse off the
// slot.
inline constexpr platform::Vector2 Nowhere{1800, 200};

// The persistent scene: flow managers, the inventory managers, the bar (shown
// in story scenes only, as in the game) and the hand with its held item.
inline std::string PersistentScene() {
    // Objects refer to each other by path, such as InventoryCanvas/Bar/Slot, so renaming one means
    // changing each path that names it, here and in the accessors below. Children are placed
    // relative to their parent; the slot gives no position and sits at the bar's centre. The hand
    // and its picture are no raycast targets, since they lie under the pointer and would otherwise
    // catch its taps. The two buttons call the same method with -1 and 1. The slot, the tooltip
    // and the hand start inactive, and the short fade of 0.1 keeps the tests quick.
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

// The harness's game with the persistent scene above, a catalogue with a few
// records and stand-ins for the clips; the rooms are each test's own.
struct Game : testsupport::Game {
    // A member is built after the base class, so the capture covers what is logged from then on
    // until the game object goes.
    platform::LogCapture
        quiet;  // the engine's notes (missing pictures, music) stay out of the test output

    // The body only writes files, and they must be in place before Boot. The catalogue goes to the
    // path that the InventoryManager in PersistentScene names and Record reads.
    Game() : testsupport::Game("assets") {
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
        // A room without objects, but it has to exist for the tests that travel to the menu and
        // back.
        assets.Write("scenes/Menu.scene.json", Scene(""));
        assets.Write("scenes/Persistent.scene.json", PersistentScene());
        // Empty rooms by default, so a test that needs no world objects can start at once.
        Rooms("", "");
    }

    // Each argument is the comma-separated text of a room's objects, or "" for none. It overwrites
    // the scene files, so call it before StartInBedroom, which loads the Bedroom from them.
    void Rooms(const std::string& bedroom, const std::string& flowerRoom) {
        assets.Write("scenes/Bedroom.scene.json", Scene(bedroom));
        assets.Write("scenes/Flower_main.scene.json", Scene(flowerRoom));
        // Both rooms count as story scenes and Menu does not, which decides where
        // ShowInStoryScenes shows the bar.
        assets.Write("data/StoryScenes.json",
                     R"({ "type": "StoryScenes", "storyScenes": [ "Bedroom", "Flower_main" ] })");
    }

    // Starts the game and plays a new game into the Bedroom.
    void StartInBedroom() {
        // The managers come with the persistent scene, so the bus has nobody to answer the next
        // call before this one.
        Boot();
        EventHandler::CallStartNewGameEvent(1);
        // Lets the load finish, including the refresh that announces the empty bar; callers then
        // begin from a quiet state with no item held.
        Settle();
    }
    // Leaves from whichever scene is active now, so an earlier transition should have settled
    // first. On return the held items have been announced again for the new scene.
    void Travel(const std::string& to) {
        Transitions().Transition(ActiveName(), to);
        Settle();
    }

    // Dereferenced without a check, like the accessors below: before Boot there is no instance to
    // return.
    TransitionManager& Transitions() { return *TransitionManager::Instance(); }
    InventoryManager& Inventory() { return *InventoryManager::Instance(); }
    // The persistent scene declares one component of this type, so the first found is the one
    // meant; the same goes for the cursor and the bar.
    ObjectManager& Objects() { return *Engine().FindAll<ObjectManager>().at(0); }
    CursorManager& Cursor() { return *Engine().FindAll<CursorManager>().at(0); }
    InventoryUI& Bar() { return *Engine().FindAll<InventoryUI>().at(0); }
    // Looks in the persistent scene only, and finds inactive objects too, which is how a test can
    // ask whether the hand or the tooltip is off. The path must exist.
    platform::SceneObject& Persistent(const std::string& path) { return *Find("Persistent", path); }
    SlotUI& Slot() { return *Persistent("InventoryCanvas/Bar/Slot").GetComponent<SlotUI>(); }
    platform::SceneObject& Tooltip() { return Persistent("InventoryCanvas/Bar/Tooltip"); }
    platform::SceneObject& Hand() { return Persistent("CursorCanvas/Hand"); }
    // Tells whether the button accepts a press, not whether it is drawn.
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
    // Tests compare the returned pointer with the slot's current item, so this relies on LoadData
    // giving out the same list that the inventory manager uses. The record belongs to that list,
    // not to the caller.
    const ItemDetails* Record(ItemName item) {
        std::string error;
        auto list = Engine().GetAssets().LoadData<ItemDataList>("data/ItemDataList.json", error);
        return list->GetItemDetails(item);
    }
};

}  // namespace invtest
