#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/AppEvents.h"
#include "platform/core/AsyncOperation.h"
#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/core/Scheduler.h"
#include "platform/core/StepRoutine.h"
#include "platform/data/TypeRegistry.h"
#include "platform/io/Files.h"
#include "platform/media/Assets.h"
#include "platform/media/AudioDevice.h"
#include "platform/media/VideoDevice.h"
#include "platform/world/DrawList.h"

namespace platform {

class Component;
class UiSystem;

// What a backend hands the engine. Every member may be left empty: the engine
// then uses a silent stand-in (no sound, no video, no saving).
struct EngineServices {
    std::unique_ptr<AssetSource> assets;
    std::unique_ptr<AudioDevice> audio;
    std::unique_ptr<VideoDevice> video;
    std::string persistentDataPath;  // empty: saving is off
};

// The engine: scenes, the frame loop, routines, input, UI and the services.
// One engine at a time; components reach it through Engine::Current().
class Engine {
public:
    explicit Engine(EngineServices services);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    TypeRegistry& Types() { return types; }
    Assets& GetAssets() { return *assets; }
    Files& GetFiles() { return files; }
    Input& GetInput() { return input; }
    UiSystem& Ui() { return *ui; }
    AudioDevice& Audio() { return *audio; }
    VideoDevice& Video() { return *video; }

    // --- Scenes -----------------------------------------------------------
    // Names of the scenes there are (assets/scenes/NAME.scene.json).
    const std::vector<std::string>& SceneNames();
    bool SceneExists(std::string_view name);
    // Loads a scene additively now (used at start-up and in tests). Logs and
    // returns nothing when the file is bad.
    Scene* LoadSceneNow(std::string_view name);
    // Additive load that completes in the routine step of a later frame.
    AsyncOperation LoadSceneAsync(std::string_view name);
    AsyncOperation UnloadSceneAsync(std::string_view name);
    // Direct additive load: the scene is there from the next frame.
    void LoadScene(std::string_view name);
    // An empty scene built by code, live at once.
    Scene& CreateScene(std::string name);

    int SceneCount() const { return static_cast<int>(scenes.size()); }
    Scene* SceneAt(int index) const;
    Scene* GetScene(std::string_view name) const;
    Scene* ActiveScene() const;
    bool SetActiveScene(Scene* scene);

    // Every component of class T (derived included) on objects active in the
    // hierarchy, across all loaded scenes, in load order and tree order.
    template <class T>
    std::vector<T*> FindAll() const {
        std::vector<T*> found;
        ForEachActiveComponent([&](Component& c) {
            if (auto* t = dynamic_cast<T*>(&c)) found.push_back(t);
        });
        return found;
    }
    void ForEachActiveComponent(const std::function<void(Component&)>& visit) const;

    // --- Frame loop -------------------------------------------------------
    // One frame: input, Starts, Updates, due invocations, due routines and
    // scene operations, end-of-frame destructions.
    void RunFrame(double deltaSeconds);
    // The frame's drawing, in order (built after RunFrame).
    DrawList BuildDrawList() const;
    // Game seconds until the next frame can change anything without input:
    // 0 while starts, scene loads, destructions or routines waiting for a frame
    // or an operation are pending; else the earliest timed routine, invocation or
    // component change (SecondsUntilChange); infinity when nothing is due.
    double SecondsUntilWork() const;
    double DeltaTime() const { return scheduler.DeltaTime(); }
    double Time() const { return scheduler.Time(); }
    std::uint64_t FrameIndex() const { return scheduler.FrameIndex(); }

    void Quit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }
    // Developer help is on (the app's --debug); off in every normal run.
    bool DebugMode() const { return debugMode; }
    void SetDebugMode(bool on) { debugMode = on; }
    // Tells every active AppEventHandler now, in load and tree order; the
    // backend calls it between frames (or at once, when the app must not wait).
    void SendAppEvent(AppEvent event);

    // --- Used by components and the loader ----------------------------------
    RoutineId StartRoutine(Component& owner, StepRoutine routine);
    void StopRoutine(Component& owner, RoutineId id);
    void StopRoutines(Component& owner);
    void Invoke(Component& owner, std::string method, double seconds);
    void CancelInvokes(Component& owner);
    void RequestDestroy(SceneObject& object);
    void RequestDestroy(Component& component);
    // Runs creation and activation for the subtree (after SetActive(true) or a load).
    void Activate(SceneObject& object);
    // Runs OnDisable for every active component of the subtree.
    void Deactivate(SceneObject& object);
    void ComponentAttached(Component& component);
    bool InRoutineStep() const { return scheduler.InRoutineStep(); }
    // What a replay waits out before it calls the game idle: routines not yet
    // ended (their owners, once each, in start order), scene loads or unloads
    // waiting for the routine step, components waiting for their Start.
    std::vector<const Component*> RoutineOwners() const;
    bool SceneOperationsPending() const { return !pendingScenes.empty(); }
    bool StartsPending() const { return !startQueue.empty(); }

private:
    struct PendingScene {
        enum class Kind { Load, Unload } kind;
        std::string name;
        AsyncOperation operation;
    };

    void RunStarts();
    void RunUpdates();
    void RunRoutines();
    void RunSceneOperations();
    void RunDestructions();
    void Create(SceneObject& object);
    void Enable(SceneObject& object);
    void DisableComponent(Component& component);
    void DestroyComponentNow(Component& component);
    void DestroyObjectNow(SceneObject& object);
    void UnloadNow(Scene& scene);
    Scene* LoadFromFile(std::string_view name, std::string& error);

    TypeRegistry types;
    std::unique_ptr<AssetSource> assetSource;
    std::unique_ptr<Assets> assets;
    std::unique_ptr<AudioDevice> audio;
    std::unique_ptr<VideoDevice> video;
    Files files;
    Input input;
    std::unique_ptr<UiSystem> ui;

    std::vector<std::unique_ptr<Scene>> scenes;
    Scene* activeScene = nullptr;  // one of `scenes`
    std::vector<std::string> sceneNames;
    bool sceneNamesRead = false;

    Scheduler scheduler;
    std::vector<Ref<Component>> startQueue;
    std::vector<PendingScene> pendingScenes;
    std::vector<Ref<SceneObject>> objectsToDestroy;
    std::vector<Ref<Component>> componentsToDestroy;

    bool quitRequested = false;
    bool debugMode = false;
};

}  // namespace platform
