#pragma once

// A throw-away game for the spine's tests: an assets folder with small
// scenes of our own, a save folder, and the game types registered.
#include <memory>
#include <string>
#include <vector>

#include "game/core/EventHandler.h"
#include "game/save/ISaveable.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/data/TypeBuilder.h"
#include "tests/support/Game.h"

namespace spine {

// What the probes saw, in order.
inline std::vector<std::string>& Seen() {
    static std::vector<std::string> seen;
    return seen;
}

// Records the scene events it receives, with the active scene's name.
class EventProbe : public platform::Component {
public:
    static void Describe(platform::TypeBuilder<EventProbe>& t) {
        t.Field("label", &EventProbe::label);
    }
    std::string label;

protected:
    void OnEnable() override {
        EventHandler::BeforeSceneUnloadEvent.Subscribe(this, &EventProbe::OnBeforeSceneUnloadEvent);
        EventHandler::AfterSceneLoadedEvent.Subscribe(this, &EventProbe::OnAfterSceneLoadedEvent);
    }
    void OnDisable() override {
        EventHandler::BeforeSceneUnloadEvent.Unsubscribe(this,
                                                         &EventProbe::OnBeforeSceneUnloadEvent);
        EventHandler::AfterSceneLoadedEvent.Unsubscribe(this, &EventProbe::OnAfterSceneLoadedEvent);
    }

private:
    std::string Active() const {
        auto* scene = GetEngine().ActiveScene();
        return scene ? scene->Name() : "-";
    }
    void OnBeforeSceneUnloadEvent() { Seen().push_back("before " + label + " active=" + Active()); }
    void OnAfterSceneLoadedEvent() { Seen().push_back("after " + label + " active=" + Active()); }
};

// A saveable with one piece of state, kept in interactiveStateDict.
class NoteKeeper : public platform::Component, public ISaveable {
public:
    GameSaveData GenerateSaveData() override {
        GameSaveData data;
        data.interactiveStateDict = notes;
        return data;
    }
    void RestoreGameData(GameSaveData saveData) override {
        notes = saveData.interactiveStateDict;
        ++restores;
    }
    std::shared_ptr<std::map<std::string, bool>> notes =
        std::make_shared<std::map<std::string, bool>>();
    int restores = 0;

protected:
    void Start() override { SaveableRegister(); }
};

inline void RegisterTestTypes(platform::TypeRegistry& types) {
    REGISTER_TYPE(types, EventProbe);
    REGISTER_TYPE(types, NoteKeeper);
}

// The persistent scene of the tests: the flow managers and the fade panel.
// `extra` adds objects (JSON, with a leading comma).
inline std::string PersistentScene(const std::string& extra = "", float fadeDuration = 0.5f) {
    return R"({ "objects": [
      { "name": "TransitionManager", "components": [
          { "type": "TransitionManager", "startScene": "Bedroom",
            "fadeCanvasGroup": "FadeCanvas/FadePanel", "fadeDuration": )" +
           std::to_string(fadeDuration) + R"( } ] },
      { "name": "SaveLoadManager", "components": [ { "type": "SaveLoadManager" } ] },
      { "name": "SoundManager", "components": [
          { "type": "AudioSource", "loop": true, "volume": 0.8 }, { "type": "SoundManager" } ] },
      { "name": "FadeCanvas", "components": [ { "type": "Canvas", "sortOrder": 100 } ], "children": [
          { "name": "FadePanel", "position": [960, 540], "components": [
              { "type": "UiRect", "size": [1920, 1080] },
              { "type": "Image", "color": [0, 0, 0, 1] },
              { "type": "CanvasGroup", "alpha": 0, "blocksRaycasts": false } ] } ] })" +
           extra + R"( ] })";
}

// A room with an event probe labelled after it.
inline std::string RoomScene(const std::string& name, const std::string& extra = "") {
    return R"({ "objects": [ { "name": "Probe", "components": [ { "type": "EventProbe", "label": ")" +
           name + R"(" } ] })" + extra + R"( ] })";
}

// The harness's game with stand-ins for the clips, a menu and two rooms each
// holding an event probe, and the test types registered.
struct Game : testsupport::Game {
    Game() : testsupport::Game("assets") {
        moreTypes = RegisterTestTypes;
        Seen().clear();
        // Stand-ins for the clips: the headless audio device only records paths.
        for (const char* clip :
             {"Music/BGM/bgm_ChillPianoPiece.ogg", "Music/BGM/bgm_scene01bedroom.ogg",
              "Music/SE/sound_putin.wav", "Music/SE/sound_Click.wav"})
            assets.Write(clip, "clip");
        assets.Write("scenes/Menu.scene.json", RoomScene("Menu"));
        assets.Write("scenes/Bedroom.scene.json", RoomScene("Bedroom"));
        assets.Write("scenes/Flower_main.scene.json", RoomScene("Flower_main"));
        assets.Write("data/StoryScenes.json",
                     R"({ "type": "StoryScenes", "storyScenes": [ "Bedroom", "Flower_main" ] })");
    }

    // Starts the engine and loads `persistent` as the persistent scene (the game's start-up).
    platform::Scene* Start(const std::string& persistent = PersistentScene(),
                           double step = 1.0 / 60, bool saving = true) {
        assets.Write("scenes/Persistent.scene.json", persistent);
        return LoadPersistent({step, saving});
    }
};

}  // namespace spine
