#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/AppEvents.h"
#include "platform/core/AsyncOperation.h"
#include "platform/core/EngineCore.h"
#include "platform/data/TypeRegistry.h"
#include "platform/io/Files.h"
#include "platform/media/Assets.h"
#include "platform/media/AudioDevice.h"
#include "platform/media/VideoDevice.h"
#include "platform/world/DrawList.h"

namespace platform {

class UiSystem;
class FocusSystem;

// What a backend hands the engine. Every member may be left empty: the engine
// then uses a silent stand-in (no sound, no video, no saving).
struct EngineServices {
    std::unique_ptr<AssetSource> assets;
    std::unique_ptr<AudioDevice> audio;
    std::unique_ptr<VideoDevice> video;
    std::string persistentDataPath;  // empty: saving is off
};

// The engine: the scene tree of EngineCore plus the services, scene files and
// the frame loop. One engine at a time; components reach it through
// Engine::Current() or Component::GetEngine().
class Engine : public EngineCore {
public:
    explicit Engine(EngineServices services);
    ~Engine() override;

    static Engine& Current();
    static bool HasCurrent();

    TypeRegistry& Types() { return types; }
    Assets& GetAssets() { return *assets; }
    Files& GetFiles() { return files; }
    UiSystem& Ui() { return *ui; }
    FocusSystem& Focus() { return *focus; }
    AudioDevice& Audio() { return *audio; }
    VideoDevice& Video() { return *video; }

    const TypeInfo* TypeOf(std::type_index type) const override { return types.Find(type); }

    // --- Scene files --------------------------------------------------------
    // Names of the scenes there are (assets/scenes/NAME.scene.json).
    const std::vector<std::string>& SceneNames();
    bool SceneExists(std::string_view name) override;
    // Loads a scene additively now (used at start-up and in tests). Logs and
    // returns nothing when the file is bad.
    Scene* LoadSceneNow(std::string_view name);
    // Additive load that completes in the routine step of a later frame.
    AsyncOperation LoadSceneAsync(std::string_view name);
    AsyncOperation UnloadSceneAsync(std::string_view name);
    // Direct additive load: the scene is there from the next frame.
    void LoadScene(std::string_view name);
    bool SceneOperationsPending() const { return !pendingScenes.empty(); }

    // --- Frame loop -------------------------------------------------------
    // One frame: input (keys and buttons, the focus ring, the pointer), Starts, Updates, due
    // invocations, due routines and scene operations, end-of-frame destructions.
    void RunFrame(double deltaSeconds);
    // The frame's drawing, in order (built after RunFrame).
    DrawList BuildDrawList() const;
    // Game seconds until the next frame can change anything without input:
    // 0 while starts, scene loads, destructions or routines waiting for a frame
    // or an operation are pending; else the earliest timed routine, invocation or
    // component change (SecondsUntilChange); infinity when nothing is due.
    double SecondsUntilWork() const;

    // Ends the run after this frame; a status above 0 (a scene the game cannot
    // go on without failed) becomes the program's exit status. Where the game
    // cannot end itself (a browser page: there is nothing to quit to) a plain
    // request to quit is ignored, and the menu offers none; a failure still ends it.
    void Quit(int status = 0) {
        if (status == 0 && !canQuit) return;
        quitRequested = true;
        exitStatus = std::max(exitStatus, status);
    }
    bool QuitRequested() const { return quitRequested; }
    int ExitStatus() const { return exitStatus; }
    bool CanQuit() const { return canQuit; }
    void SetCanQuit(bool can) { canQuit = can; }
    // Developer help is on (the app's --debug); off in every normal run.
    bool DebugMode() const { return debugMode; }
    void SetDebugMode(bool on) { debugMode = on; }
    // Tells every active AppEventHandler now, in load and tree order; the
    // backend calls it between frames (or at once, when the app must not wait).
    void SendAppEvent(AppEvent event);

private:
    struct PendingScene {
        enum class Kind { Load, Unload } kind;
        std::string name;
        AsyncOperation operation;
    };

    void RunSceneOperations();
    Scene* LoadFromFile(std::string_view name, std::string& error);

    TypeRegistry types;
    std::unique_ptr<AssetSource> assetSource;
    std::unique_ptr<Assets> assets;
    std::unique_ptr<AudioDevice> audio;
    std::unique_ptr<VideoDevice> video;
    Files files;
    std::unique_ptr<UiSystem> ui;
    std::unique_ptr<FocusSystem> focus;

    std::vector<std::string> sceneNames;
    bool sceneNamesRead = false;
    std::vector<PendingScene> pendingScenes;

    bool quitRequested = false;
    int exitStatus = 0;
    bool canQuit = true;
    bool debugMode = false;
};

}  // namespace platform
