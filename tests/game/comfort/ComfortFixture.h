/*
 * Writes a complete small game as JSON strings into a temporary folder and runs it. The
 * constructor of the Game struct puts down scenes, data files and sound files, and Start then
 * opens the engine on them, as often as a test likes. The strings depend on each other by name:
 * components in the persistent scene point to data files by path, and labels and hints name
 * objects of the bedroom. A name changed in one string must therefore be changed in the others.
 */
#pragma once

// A throw-away game for the player's helps: a persistent scene with the
// settings, the sound manager, the marks, the label and the hint button, and
// a bedroom of our own whose objects each test knows.
#include <string>

#include "platform/core/Log.h"
#include "tests/support/Game.h"

namespace comforttest {

// Exits, items, objects and a pointer-taking puzzle piece, and three colliders
// a tap does nothing with: untagged, on a hidden object, disabled.
inline const char* Bedroom = R"({ "objects": [
  { "name": "Door", "tag": "Teleport", "position": [1700, 500], "components": [
      { "type": "BoxCollider2D", "size": [200, 400] },
      { "type": "Teleport", "sceneFrom": "Bedroom", "sceneToGO": "Flower_main" } ] },
  { "name": "DrawKey", "tag": "Item", "position": [1000, 600], "components": [
      { "type": "BoxCollider2D", "size": [80, 60] }, { "type": "Item", "itemName": "DrawKey" } ] },
  { "name": "BedsideDrawer", "tag": "Interactive", "position": [600, 700], "components": [
      { "type": "BoxCollider2D", "size": [200, 200] },
      { "type": "ObjectInSurOpen", "requireItem": "DrawKey" } ] },
  { "name": "Tile", "position": [300, 300], "components": [
      { "type": "BoxCollider2D", "size": [100, 100] }, { "type": "PressLight" } ] },
  { "name": "Wall", "position": [960, 200], "components": [ { "type": "BoxCollider2D", "size": [300, 100] } ] },
  { "name": "HiddenKey", "tag": "Item", "active": false, "position": [100, 900], "components": [
      { "type": "BoxCollider2D" }, { "type": "Item", "itemName": "ClockKey" } ] },
  { "name": "OffDoor", "tag": "Teleport", "position": [1500, 900], "components": [
      { "type": "BoxCollider2D", "enabled": false },
      { "type": "Teleport", "sceneFrom": "Bedroom", "sceneToGO": "Flower_main" } ] } ] })";

// Scene and object names must match the bedroom's. DrawKey and Tile have no entry, so this table
// gives no name for them.
inline const char* Labels = R"({ "type": "ObjectLabels", "rooms": [
  { "scene": "Bedroom", "labels": [ { "object": "BedsideDrawer", "name": "床头柜" },
                                    { "object": "Door", "name": "房门" } ] } ] })";

// The steps are in playing order. Holding the key completes the first, which leaves the drawer's
// hint; the finished drawer completes the first two, which leaves the clock. The drawer is listed
// in the first step as well, so that step stays done even if the key is no longer held. The steps
// have three, one and two hints, so a test can reach the end of lists of different lengths.
inline const char* Hints = R"({ "type": "HintBook", "rooms": [ { "scene": "Bedroom", "steps": [
  { "doneIfHeld": ["DrawKey"], "doneIfDone": ["BedsideDrawer"], "hints": ["一", "二", "三"] },
  { "doneIfDone": ["BedsideDrawer"], "hints": ["开抽屉"] },
  { "doneIfPassed": ["Bedroom_Clock"], "hints": ["钟", "钟锁"] } ] } ] })";

// References between components are full paths from the root, such as LabelCanvas/Label/Text, so
// moving or renaming an object means changing each path that leads through it. The canvases are
// ordered by sortOrder: marks at 35, hint button and panel at 50, label at 80.
inline std::string Persistent() {
    // The label, the remark, the hint panel and the debug panel start inactive, so a test can tell
    // that a help has appeared from its object becoming active. Their texts have raycastTarget
    // off, so that a tap on the words is not taken by them.
    return R"({ "objects": [
  { "name": "GameManager", "components": [ { "type": "GameManager" } ] },
  { "name": "SaveLoadManager", "components": [ { "type": "SaveLoadManager" } ] },
  { "name": "SoundManager", "components": [
      { "type": "AudioSource", "loop": true, "volume": 0.8 }, { "type": "SoundManager" } ] },
  { "name": "GameSettings", "components": [ { "type": "GameSettings" } ] },
  { "name": "InventoryManager", "components": [
      { "type": "InventoryManager", "itemData": "data/Items.json", "itemList": [] } ] },
  { "name": "ObjectManager", "components": [ { "type": "ObjectManager" } ] },
  { "name": "LabelCanvas", "components": [
      { "type": "Canvas", "sortOrder": 80 },
      { "type": "TapLabel", "label": "LabelCanvas/Label", "labelText": "LabelCanvas/Label/Text",
        "names": "data/Labels.json" } ],
    "children": [ { "name": "Label", "active": false, "components": [
        { "type": "UiRect", "size": [360, 80], "raycastTarget": false } ], "children": [
        { "name": "Text", "components": [ { "type": "UiRect", "raycastTarget": false }, { "type": "Text" } ] } ] } ] },
  { "name": "RemarkCanvas", "components": [
      { "type": "Canvas" },
      { "type": "WrongTry", "lines": "data/Lines.json", "remark": "RemarkCanvas/Remark",
        "remarkText": "RemarkCanvas/Remark/Text" } ],
    "children": [ { "name": "Remark", "active": false, "children": [
        { "name": "Text", "components": [ { "type": "UiRect", "raycastTarget": false }, { "type": "Text" } ] } ] } ] },
  { "name": "CursorManager", "components": [ { "type": "CursorManager" } ] },
  { "name": "DebugCanvas", "components": [
      { "type": "Canvas" }, { "type": "DebugHelp", "panel": "DebugCanvas/Panel" } ],
    "children": [ { "name": "Panel", "active": false } ] },
  { "name": "HotspotCanvas", "components": [
      { "type": "Canvas", "sortOrder": 35 }, { "type": "Hotspots", "seconds": 1.5 } ] },
  { "name": "UICanvas", "components": [ { "type": "Canvas", "sortOrder": 50 } ], "children": [
      { "name": "HintButton", "position": [710, 56], "components": [
          { "type": "UiRect", "size": [180, 72] },
          { "type": "HintButton", "hints": "data/Hints.json", "panel": "UICanvas/HintPanel",
            "hintText": "UICanvas/HintPanel/Text", "nextAfter": 3 } ] },
      { "name": "HintPanel", "active": false, "position": [960, 200], "children": [
          { "name": "Text", "components": [ { "type": "UiRect", "raycastTarget": false }, { "type": "Text" } ] } ] } ] } ] })";
}

// The harness's game with the scenes above, the data they name and stand-ins for the clips.
struct Game : testsupport::Game {
    // Catches the log for as long as the game object lives. As a member of the derived struct it
    // is made after the base and destroyed before it.
    platform::LogCapture quiet;

    Game() : testsupport::Game("comfort") {
        // The files hold just a word, not sound, because a headless game only needs to find them.
        // A clip without a file would be logged as a missing sound.
        for (const char* clip : {"Music/BGM/bgm_ChillPianoPiece.ogg", "Music/SE/sound_Click.wav",
                                 "Music/SE/sound_pickup.wav", "Music/SE/sound_TurningKey.wav"})
            assets.Write(clip, "clip");
        // Both items that lie in the bedroom are listed: the key in view and the ClockKey on the
        // hidden object.
        assets.Write("data/Items.json", R"({ "type": "ItemDataList", "itemDetailsList": [
            { "itemName": "DrawKey" }, { "itemName": "ClockKey" } ] })");
        assets.Write("data/Labels.json", Labels);
        // Menu gets a scene file below but is not in this list, so a test can also stand in a
        // scene that is not part of the story.
        assets.Write("data/StoryScenes.json",
                     R"({ "type": "StoryScenes", "storyScenes": [ "Bedroom", "Flower_main" ] })");
        assets.Write("data/Hints.json", Hints);
        // The near miss fits the bedroom's drawer, which requires DrawKey: trying ClockKey there
        // has a line of its own, apart from the general one for a wrong item. There are two locked
        // lines, so a test can tell one from the next. The sound is named without its ending, and
        // its .wav is among the clips above.
        assets.Write("data/Lines.json", R"({ "type": "WrongTryLines", "wrongItem": ["不对"],
            "nearMisses": [ { "items": ["ClockKey"], "wants": ["DrawKey"], "line": "钥匙不对" } ],
            "locked": ["锁着", "还是锁着"], "sound": "Music/SE/sound_TurningKey", "volume": 0.5 })");
        assets.Write("scenes/Persistent.scene.json", Persistent());
        assets.Write("scenes/Bedroom.scene.json", Bedroom);
        // Has no objects, but has to exist, because both of the bedroom's Teleports lead to it.
        assets.Write("scenes/Flower_main.scene.json", R"({ "objects": [] })");
        assets.Write("scenes/Menu.scene.json", R"({ "objects": [] })");
    }

    // A fresh run over the same save folder: the persistent scene and, `withRoom`, the bedroom
    // active.
    void Start(bool withRoom = true, bool debug = false) {
        Open({.debug = debug});
        // Comes before the bedroom, so that the managers are there when the room's objects start.
        Engine().LoadSceneNow("Persistent");
        // Loading and making active are two steps. With `withRoom` false neither is done, and a
        // test can load a scene of its own choice.
        if (withRoom) Engine().SetActiveScene(Engine().LoadSceneNow("Bedroom"));
        // Lets the newly loaded components run before the test touches them.
        game->Step(2);
    }
};

}  // namespace comforttest
