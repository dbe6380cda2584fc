#include "platform/engine/Engine.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/data/SceneLoader.h"
#include "platform/engine/PlatformTypes.h"
#include "platform/ui/FocusSystem.h"
#include "platform/ui/UiSystem.h"
#include "platform/world/SpriteRenderer.h"

namespace platform {
namespace {

// Lists nothing, so SceneNames() stays empty and a scene load ends in "unknown scene" before any
// read is tried.
class NoAssets : public AssetSource {
public:
    std::optional<std::string> ReadAll(std::string_view) override { return std::nullopt; }
    bool Exists(std::string_view) override { return false; }
    std::vector<std::string> List(std::string_view, std::string_view) override { return {}; }
    std::string FullPath(std::string_view path) override { return std::string(path); }
};

class SilentAudio : public AudioDevice {
public:
    void Play(int, const AudioClipRef&, bool, float) override {}
    void Stop(int) override {}
    void SetVolume(int, float) override {}
    void PlayOneShot(const AudioClipRef&, float) override {}
};

class NoVideo : public VideoDevice {
public:
    std::unique_ptr<VideoStream> Open(const std::string&, const std::string&,
                                      std::string& error) override {
        error = "no video playback on this backend";
        return nullptr;
    }
    void SetSoundVolume(float) override {}
};

}  // namespace

Engine::Engine(EngineServices services)
    : EngineCore(*this),
      assetSource(services.assets ? std::move(services.assets) : std::make_unique<NoAssets>()),
      audio(services.audio ? std::move(services.audio) : std::make_unique<SilentAudio>()),
      video(services.video ? std::move(services.video) : std::make_unique<NoVideo>()) {
    // Assets takes a reference to the source, which the initializer list has already made
    // non-null. UiSystem and FocusSystem are likewise built before Provide hands them out.
    assets = std::make_unique<Assets>(*assetSource, *this);
    ui = std::make_unique<UiSystem>(*this);
    focus = std::make_unique<FocusSystem>(*this);
    files.SetPersistentDataPath(services.persistentDataPath);
    RegisterPlatformTypes(types);
    Provide(types);
    Provide(*assets);
    Provide(*audio);
    Provide(*video);
    Provide(files);
    Provide(*ui);
    Provide(*focus);
}

// The unloading belongs in this body: the services are members of Engine and would be gone by the
// time the base destructor runs, while the hooks may still use them.
Engine::~Engine() {
    // Tear scenes down newest first, running the usual deactivation and destruction hooks.
    UnloadAll();
}

Engine& Engine::Current() {
    return EngineCore::Current().GetEngine();
}

bool Engine::HasCurrent() {
    return EngineCore::HasCurrent();
}

// --- Scenes ------------------------------------------------------------------

const std::vector<std::string>& Engine::SceneNames() {
    // A flag rather than a test for an empty list, so a source without scenes is not listed again
    // on each call. Scene files added later are not noticed.
    if (!sceneNamesRead) {
        sceneNamesRead = true;
        const std::string suffix = ".scene.json";
        for (auto& path : assetSource->List("scenes", suffix)) {
            auto slash = path.find_last_of('/');
            std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
            // The suffix has 11 characters, so "menu.scene.json" with 15 keeps its first 4:
            // "menu". This relies on List returning only paths that end in the suffix.
            sceneNames.push_back(file.substr(0, file.size() - suffix.size()));
        }
        std::sort(sceneNames.begin(), sceneNames.end());
    }
    return sceneNames;
}

bool Engine::SceneExists(std::string_view name) {
    const auto& names = SceneNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

Scene* Engine::LoadFromFile(std::string_view name, std::string& error) {
    // Only names of scenes that exist ever become a path.
    if (!SceneExists(name)) {
        error = "unknown scene \"" + std::string(name) + "\"";
        return nullptr;
    }
    std::string file = "scenes/" + std::string(name) + ".scene.json";
    auto text = assetSource->ReadAll(file);
    if (!text) {
        error = file + ": cannot be read";
        return nullptr;
    }
    auto scene = SceneLoader::Load(*this, name, *text, file, error);
    if (!scene) return nullptr;
    return &AddScene(std::move(scene));
}

Scene* Engine::LoadSceneNow(std::string_view name) {
    std::string error;
    Scene* scene = LoadFromFile(name, error);
    if (!scene) Log::Write("Scene load failed: " + error);
    return scene;
}

AsyncOperation Engine::LoadSceneAsync(std::string_view name) {
    AsyncOperation op;
    // The name is not checked here; an unknown one fails the operation when the queue runs.
    // RunSceneOperations settles the queued operation, and the caller gets the other copy to wait
    // on.
    pendingScenes.push_back({PendingScene::Kind::Load, std::string(name), op});
    return op;
}

AsyncOperation Engine::UnloadSceneAsync(std::string_view name) {
    AsyncOperation op;
    // Checked now and again when the queue runs: two unloads of one scene in the same frame both
    // pass here, then the first completes and the second fails. A scene whose load is still queued
    // counts as not loaded.
    if (!GetScene(name)) {
        op.Fail("scene \"" + std::string(name) + "\" is not loaded");
        return op;
    }
    pendingScenes.push_back({PendingScene::Kind::Unload, std::string(name), op});
    return op;
}

void Engine::LoadScene(std::string_view name) {
    LoadSceneAsync(name);
}

void Engine::RunSceneOperations() {
    std::vector<PendingScene> pending;
    // Hooks run by a load or unload may queue further requests. Those go into the emptied member
    // list and wait for the next frame, leaving this loop's vector unchanged.
    pending.swap(pendingScenes);
    for (auto& op : pending) {
        if (op.kind == PendingScene::Kind::Load) {
            std::string error;
            if (LoadFromFile(op.name, error)) {
                op.operation.Complete();
            } else {
                Log::Write("Scene load failed: " + error);
                op.operation.Fail(error);
            }
        } else if (Scene* scene = GetScene(op.name)) {
            UnloadNow(*scene);
            op.operation.Complete();
        } else {
            op.operation.Fail("scene \"" + op.name + "\" is not loaded");
        }
    }
}

// --- Frame -------------------------------------------------------------------

void Engine::SendAppEvent(AppEvent event) {
    // Holds Refs, not raw pointers, so a handler destroyed by an earlier one reads as null and is
    // passed over. Handlers created during the event are not told of it.
    std::vector<Ref<Component>> handlers;
    for (AppEventHandler* handler : FindAll<AppEventHandler>())
        handlers.emplace_back(dynamic_cast<Component*>(handler));
    // A handler may change the scene tree; each one is looked at when its turn comes.
    for (auto& ref : handlers)
        if (Component* c = ref.Get(); c && c->IsActive())
            dynamic_cast<AppEventHandler*>(c)->OnAppEvent(event);
}

// The order matters. Focus updates before BeginFrame so that a pointer press it makes counts in
// this frame. Scene operations come before routines, so a routine waiting for a load can go on in
// the same frame; a load requested by a routine waits for the next one. Destructions come last,
// after everything that could ask for them.
void Engine::RunFrame(double deltaSeconds) {
    scheduler.BeginFrame(deltaSeconds);
    input.BeginControls();
    focus->Update(deltaSeconds);  // may press the pointer for the focus
    ui->ProcessInput(input.BeginFrame());
    ui->DispatchColliderPointer(input);
    RunStarts();
    RunUpdates();
    scheduler.RunInvocations();
    RunSceneOperations();
    scheduler.RunRoutines();
    RunDestructions();
}

double Engine::SecondsUntilWork() const {
    if (!pendingScenes.empty()) return 0;
    // The nearer of the two wins: a routine due in 2 seconds and a focus change in 0.5 give 0.5.
    return std::min(SecondsUntilDue(), focus->SecondsUntilChange());
}

DrawList Engine::BuildDrawList() const {
    DrawList list;
    SpriteRenderer::AppendDrawing(FindAll<SpriteRenderer>(), list);
    ui->AppendDrawing(list);
    focus->AppendDrawing(list);
    return list;
}

}  // namespace platform
