#pragma once

// A throw-away game for the dialogue tests: a room holding one dialogue
// component of a chosen class, its panel, a picture it may change and a sound
// manager; optionally the persistent managers, so that endings can move the game.
#include <memory>
#include <string>
#include <vector>

#include "game/core/EventHandler.h"
#include "game/flow/TransitionManager.h"
#include "game/story/Dialogue.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/world/SpriteRenderer.h"
#include "tests/support/Game.h"

namespace dialoguetest {

// Notes each game state raised while it lives: "Pause", "GamePlay".
class StateLog {
public:
    StateLog() { EventHandler::GameStateChangeEvent.Subscribe(this, &StateLog::On); }
    ~StateLog() { EventHandler::GameStateChangeEvent.Unsubscribe(this, &StateLog::On); }
    StateLog(const StateLog&) = delete;
    StateLog& operator=(const StateLog&) = delete;
    std::vector<std::string> states;

private:
    void On(GameState s) { states.push_back(s == GameState::Pause ? "Pause" : "GamePlay"); }
};

// The scenes the dialogues lead to, so that every transition has somewhere to go.
inline const std::vector<std::string> Targets = {
    "Bedroom",  "Flower_mainCopy",    "Flower_main", "Lab_MainTalk",
    "Lab_Main", "Lab_SuitHideMemory", "Lab_CG2",     "Lab_CG3"};

// The harness's game on the room above, stepped in eighths of a second.
struct Bench : testsupport::Game {
    platform::LogCapture quiet;
    std::string type;

    // `text` is the dialogue file; `fields` more JSON fields of the component.
    Bench(std::string typeName, const std::string& text, float textSpeed = 0.25f,
          const std::string& fields = "")
        : Game("dialogue"), type(std::move(typeName)) {
        assets.Write("dialogue/talk.txt", text);
        for (const char* clip :
             {"Music/SE/sound_dia.wav", "Music/SE/sound_Trans.wav",
              "Music/BGM/bgm_scene01bedroom.ogg", "Music/BGM/bgm_scene02core.ogg",
              "Music/BGM/bgm_scene03expi.ogg", "Music/BGM/bgm_scene04search.ogg",
              "Music/BGM/bgm_ChillPianoPiece.ogg"})
            assets.Write(clip, "clip");
        assets.Write(
            "data/Speakers.json",
            R"({ "type": "DialogueSpeakers", "A": "甲", "B": "乙", "C": "丙", "D": "丁" })");
        for (const auto& scene : Targets) assets.Write("scenes/" + scene + ".scene.json", Empty());
        assets.Write("scenes/Menu.scene.json", Empty());
        assets.Write("scenes/Opening.scene.json", Room(textSpeed, fields));
        assets.Write("scenes/Persistent.scene.json", R"({ "objects": [
          { "name": "GameManager", "components": [ { "type": "GameManager" } ] },
          { "name": "TransitionManager", "components": [
              { "type": "TransitionManager", "startScene": "Opening",
                "fadeCanvasGroup": "FadeCanvas/FadePanel", "fadeDuration": 0.125 } ] },
          { "name": "SaveLoadManager", "components": [ { "type": "SaveLoadManager" } ] },
          { "name": "ObjectManager", "components": [ { "type": "ObjectManager" } ] },
          { "name": "FadeCanvas", "components": [ { "type": "Canvas", "sortOrder": 100 } ], "children": [
              { "name": "FadePanel", "position": [960, 540], "components": [
                  { "type": "UiRect", "size": [1920, 1080] }, { "type": "Image", "color": [0, 0, 0, 1] },
                  { "type": "CanvasGroup", "alpha": 0, "blocksRaycasts": false } ] } ] } ] })");
        Open({.step = 0.125});
    }

    // What the engine logged, for a failure message.
    std::string Log() const {
        std::string all;
        for (const auto& line : quiet.Lines()) all += line + "\n";
        return all;
    }

    static std::string Empty() { return R"({ "objects": [] })"; }

    std::string Room(float textSpeed, const std::string& fields) const {
        return R"({ "objects": [
          { "name": "SoundManager", "components": [ { "type": "AudioSource", "loop": true }, { "type": "SoundManager" } ] },
          { "name": "Picture", "components": [ { "type": "SpriteRenderer", "sprite": "images/old.svg" } ] },
          { "name": "Logic" },
          { "name": "Talk", "components": [ { "type": ")" +
               type + R"(", "textFile": "dialogue/talk.txt", "textSpeed": )" +
               std::to_string(textSpeed) + R"(,
              "headImage": "Canvas/Panel/Portrait", "textLabel": "Canvas/Panel/Line",
              "nameLabel": "Canvas/Panel/Name", "nextMark": "Canvas/Panel/Next",
              "speakers": "data/Speakers.json", "DialogueUI": "Canvas/Panel",
              "headPlayer": "images/a.svg", "headNPC": "images/b.svg")" +
               fields + R"( } ] },
          { "name": "Canvas", "components": [ { "type": "Canvas", "sortOrder": 60 } ], "children": [
              { "name": "Panel", "position": [960, 540], "children": [
                  { "name": "Catcher", "components": [ { "type": "UiRect", "size": [1920, 1080] } ] },
                  { "name": "Portrait", "components": [ { "type": "UiRect", "raycastTarget": false }, { "type": "Image" } ] },
                  { "name": "Name", "components": [ { "type": "UiRect", "raycastTarget": false }, { "type": "Text" } ] },
                  { "name": "Line", "components": [ { "type": "UiRect", "raycastTarget": false }, { "type": "Text" } ] },
                  { "name": "Next", "active": false, "components": [ { "type": "UiRect", "raycastTarget": false } ] } ] } ] } ] })";
    }

    // The room alone, loaded at once: the dialogue starts inside this call.
    bool StartAlone() { return Engine().LoadSceneNow("Opening") != nullptr; }
    // The persistent managers, then a new game into the room.
    void StartInGame() {
        Engine().LoadSceneNow("Persistent");
        game->Step(2);
        EventHandler::CallStartNewGameEvent(1);
        Settle();
    }
    platform::Scene& Room() { return *Engine().GetScene("Opening"); }
    platform::SceneObject* Find(const std::string& path) {
        platform::Scene* room = Engine().GetScene("Opening");
        return room ? room->Find(path) : nullptr;
    }
    platform::SceneObject& TalkObject() { return *Find("Talk"); }
    template <class T>
    T& Get(const std::string& path) {
        return *Find(path)->GetComponent<T>();
    }
    // The dialogue through the type its base gives it.
    platform::Component& Component() { return *TalkObject().Components().front(); }
    int Index() {
        if (auto* d = TalkObject().GetComponent<Dialogue<platform::Component>>()) return d->index;
        return TalkObject().GetComponent<Dialogue<Interactive>>()->index;
    }

    std::string Line() { return Get<platform::Text>("Canvas/Panel/Line").text; }
    std::string Speaker() { return Get<platform::Text>("Canvas/Panel/Name").text; }
    std::string Portrait() {
        const auto& sprite = Get<platform::Image>("Canvas/Panel/Portrait").sprite;
        return sprite ? sprite->path : "-";
    }
    std::string Picture() { return Get<platform::SpriteRenderer>("Picture").sprite->path; }
    bool MarkShown() { return Find("Canvas/Panel/Next")->ActiveSelf(); }
    bool PanelShown() { return Find("Canvas/Panel")->ActiveSelf(); }
    bool Running() { return TalkObject().ActiveSelf(); }
    std::size_t Sounds() { return game->Audio().Count("sound_dia"); }

    // The pointer goes down in this frame (a tap as the dialogue sees it).
    void Down() {
        game->PointerDown({960, 300});
        game->Step();
        game->PointerUp({960, 300});
    }
    void Tap() { game->Tap({960, 300}); }
};

}  // namespace dialoguetest
