#pragma once

// The game under test, headless: an assets folder (the test's own, or the
// real one), a save folder, the game's types registered, and the few moves
// every game test makes (start, tap and wait for the transition, find an
// object, read the save). Each test area writes its own scenes into
// `assets` and may add accessors for the objects its scenes hold.
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include <gtest/gtest.h>

#include "game/GameTypes.h"
#include "game/flow/TransitionManager.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessGame.h"
#include "tests/support/TempFolder.h"

namespace testsupport {

// How a run of the game is started.
struct Run {
    double step = 1.0 / 60;
    bool saving = true;  // without a save folder saving is off, as when none can be written
    bool debug = false;
};

class Game {
public:
    // Where the engine reads its assets: the test's own folder `assets`; the
    // real ones in place (nothing may be written there); or a copy of the real
    // ones in `assets`, for tests that break or edit them.
    enum class Assets { Own, Real, RealCopy };

    // `name` names the temporary folders, which go when the game does.
    explicit Game(const std::string& name = "game", Assets from = Assets::Own)
        : assets(name), data(name + "-data") {
        if (from == Assets::Real) assetsPath = ASSETS_DIR;
        if (from == Assets::RealCopy)
            std::filesystem::copy(ASSETS_DIR, assets.Path(),
                                  std::filesystem::copy_options::recursive);
    }
    virtual ~Game() = default;
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    TempFolder assets;
    TempFolder data;
    std::unique_ptr<platform::HeadlessGame> game;
    // Types the test's scenes use beside the game's, registered at each start.
    std::function<void(platform::TypeRegistry&)> moreTypes;

    std::filesystem::path Asset(const std::string& relative) const {
        return std::filesystem::path(AssetsPath()) / relative;
    }

    // A fresh engine on the assets and the save folder (the one before is
    // gone first), the types registered, no scene loaded yet.
    platform::Engine& Open(Run run = {}) {
        game.reset();
        game = std::make_unique<platform::HeadlessGame>(
            platform::HeadlessGame::Options{AssetsPath(), run.saving ? data.Path() : "", run.step});
        RegisterGameTypes(Engine().Types());
        if (moreTypes) moreTypes(Engine().Types());
        Engine().SetDebugMode(run.debug);
        return Engine();
    }
    // Open and the persistent scene loaded, as the game starts; nothing stepped.
    platform::Scene* LoadPersistent(Run run = {}) {
        Open(run);
        return Engine().LoadSceneNow("Persistent");
    }
    // The game's start-up: the persistent scene, then two frames for the menu to come up.
    platform::Scene* Boot(Run run = {}) {
        platform::Scene* persistent = LoadPersistent(run);
        if (!persistent) {
            ADD_FAILURE() << "the persistent scene does not load";
            return nullptr;
        }
        game->Step(2);
        return persistent;
    }
    // The run ends (a game that ends saves).
    void Stop() { game.reset(); }

    // Steps at least one frame, then until no transition runs.
    void Settle() {
        game->Step();
        for (int i = 0; i < 600 && TransitionRunning(); ++i) game->Step();
    }
    void TapAndSettle(platform::Vector2 where, bool touch = false) {
        game->Tap(where, touch);
        Settle();
    }
    // Steps until `done` holds or `frames` have run; true when it held.
    template <class Done>
    bool StepUntil(Done done, int frames = 600) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            game->Step();
        }
        return done();
    }

    platform::Engine& Engine() { return game->GetEngine(); }
    std::string ActiveName() {
        platform::Scene* scene = Engine().ActiveScene();
        return scene ? scene->Name() : "-";
    }
    bool Loaded(const std::string& scene) { return Engine().GetScene(scene) != nullptr; }
    // An object by path, in the active scene or in the scene named.
    platform::SceneObject* Find(const std::string& path) {
        platform::Scene* scene = Engine().ActiveScene();
        return scene ? scene->Find(path) : nullptr;
    }
    platform::SceneObject* Find(const std::string& scene, const std::string& path) {
        platform::Scene* s = Engine().GetScene(scene);
        return s ? s->Find(path) : nullptr;
    }
    template <class T>
    T* Get(const std::string& path) {
        platform::SceneObject* object = Find(path);
        return object ? object->GetComponent<T>() : nullptr;
    }
    template <class T>
    T* Get(const std::string& scene, const std::string& path) {
        platform::SceneObject* object = Find(scene, path);
        return object ? object->GetComponent<T>() : nullptr;
    }
    // The object is there and shown with all its parents.
    bool Shown(const std::string& scene, const std::string& path) {
        platform::SceneObject* object = Find(scene, path);
        return object && object->ActiveInHierarchy();
    }

    std::filesystem::path SaveFile() const { return data.At("SAVE/data.sav"); }
    bool HasSave() const { return data.Exists("SAVE/data.sav"); }
    std::string SaveText() const { return data.Read("SAVE/data.sav"); }
    nlohmann::json SaveJson() const { return nlohmann::json::parse(SaveText()); }
    // How often the audio device was asked to play `what`.
    std::size_t Sounds(const std::string& what) { return game->Audio().Count(what); }

private:
    std::string AssetsPath() const { return assetsPath.empty() ? assets.Path() : assetsPath; }
    static bool TransitionRunning() {
        TransitionManager* transitions = TransitionManager::Instance();
        return transitions && transitions->IsTransitionRunning();
    }

    std::string assetsPath;
};

}  // namespace testsupport
