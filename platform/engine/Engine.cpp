#include "platform/engine/Engine.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/data/SceneLoader.h"
#include "platform/engine/PlatformTypes.h"
#include "platform/ui/UiSystem.h"
#include "platform/world/SpriteRenderer.h"

namespace platform {
namespace {

Engine* current = nullptr;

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
};

template <class F>
void ForEachPreOrder(SceneObject& object, F&& visit) {
    visit(object);
    // Index loop: a visit may add children.
    for (std::size_t i = 0; i < object.ChildCount(); ++i) ForEachPreOrder(*object.Child(i), visit);
}

}  // namespace

Engine::Engine(EngineServices services)
    : assetSource(services.assets ? std::move(services.assets) : std::make_unique<NoAssets>()),
      audio(services.audio ? std::move(services.audio) : std::make_unique<SilentAudio>()),
      video(services.video ? std::move(services.video) : std::make_unique<NoVideo>()) {
    assert(!current && "one engine at a time");
    current = this;
    assets = std::make_unique<Assets>(*assetSource, *this);
    ui = std::make_unique<UiSystem>(*this);
    files.SetPersistentDataPath(services.persistentDataPath);
    RegisterPlatformTypes(types);
}

Engine::~Engine() {
    // Tear scenes down newest first, running the usual deactivation and destruction hooks.
    while (!scenes.empty()) UnloadNow(*scenes.back());
    scheduler.Clear();
    current = nullptr;
}

Engine& Engine::Current() {
    assert(current && "no engine");
    return *current;
}

bool Engine::HasCurrent() {
    return current != nullptr;
}

// --- Scenes ------------------------------------------------------------------

const std::vector<std::string>& Engine::SceneNames() {
    if (!sceneNamesRead) {
        sceneNamesRead = true;
        const std::string suffix = ".scene.json";
        for (auto& path : assetSource->List("scenes", suffix)) {
            auto slash = path.find_last_of('/');
            std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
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
    Scene& ref = *scene;
    scenes.push_back(std::move(scene));
    if (!activeScene) activeScene = &ref;
    ref.live = true;
    // Creation for the whole scene first, then activation, so that a creation
    // step may hide any object of the scene before it is enabled.
    for (std::size_t i = 0; i < ref.roots.size(); ++i) Create(*ref.roots[i]);
    for (std::size_t i = 0; i < ref.roots.size(); ++i) Enable(*ref.roots[i]);
    return &ref;
}

Scene* Engine::LoadSceneNow(std::string_view name) {
    std::string error;
    Scene* scene = LoadFromFile(name, error);
    if (!scene) Log::Write("Scene load failed: " + error);
    return scene;
}

AsyncOperation Engine::LoadSceneAsync(std::string_view name) {
    AsyncOperation op;
    pendingScenes.push_back({PendingScene::Kind::Load, std::string(name), op});
    return op;
}

AsyncOperation Engine::UnloadSceneAsync(std::string_view name) {
    AsyncOperation op;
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

Scene& Engine::CreateScene(std::string name) {
    scenes.push_back(std::make_unique<Scene>(std::move(name), *this));
    Scene& ref = *scenes.back();
    ref.live = true;
    if (!activeScene) activeScene = &ref;
    return ref;
}

Scene* Engine::SceneAt(int index) const {
    return index >= 0 && index < SceneCount() ? scenes[index].get() : nullptr;
}

Scene* Engine::GetScene(std::string_view name) const {
    for (const auto& s : scenes)
        if (s->Name() == name && !s->unloading) return s.get();
    return nullptr;
}

Scene* Engine::ActiveScene() const {
    return activeScene;
}

bool Engine::SetActiveScene(Scene* scene) {
    for (const auto& s : scenes)
        if (s.get() == scene) {
            activeScene = scene;
            return true;
        }
    return false;
}

void Engine::UnloadNow(Scene& scene) {
    scene.unloading = true;
    for (std::size_t i = 0; i < scene.roots.size(); ++i)
        if (scene.roots[i]->ActiveInHierarchy()) Deactivate(*scene.roots[i]);
    for (std::size_t i = 0; i < scene.roots.size(); ++i) DestroyObjectNow(*scene.roots[i]);
    scene.roots.clear();
    auto it = std::find_if(scenes.begin(), scenes.end(),
                           [&](const auto& s) { return s.get() == &scene; });
    if (activeScene == &scene) activeScene = nullptr;
    if (it != scenes.end()) scenes.erase(it);
    if (!activeScene && !scenes.empty()) activeScene = scenes.front().get();
}

void Engine::RunSceneOperations() {
    std::vector<PendingScene> pending;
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

void Engine::ForEachActiveComponent(const std::function<void(Component&)>& visit) const {
    for (const auto& scene : scenes) {
        if (scene->unloading) continue;
        for (const auto& root : scene->roots) {
            auto walk = [&](auto& self, SceneObject& object) -> void {
                if (!object.ActiveSelf()) return;
                for (const auto& c : object.Components())
                    if (c->created) visit(*c);
                for (const auto& child : object.Children()) self(self, *child);
            };
            walk(walk, *root);
        }
    }
}

// --- Lifecycle ---------------------------------------------------------------

void Engine::Create(SceneObject& object) {
    if (!object.ActiveInHierarchy()) return;
    for (std::size_t i = 0; i < object.components.size(); ++i) {
        Component& c = *object.components[i];
        if (c.created || c.destroyed) continue;
        c.created = true;
        c.Awake();
        if (!object.ActiveInHierarchy()) return;
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) Create(*object.Child(i));
}

void Engine::Enable(SceneObject& object) {
    if (!object.ActiveInHierarchy()) return;
    for (std::size_t i = 0; i < object.components.size(); ++i) {
        Component& c = *object.components[i];
        if (!c.created || c.active || c.destroyed) continue;
        c.active = true;
        if (!c.started && !c.startQueued) {
            c.startQueued = true;
            startQueue.emplace_back(&c);
        }
        c.OnEnable();
        if (!object.ActiveInHierarchy()) return;
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) Enable(*object.Child(i));
}

void Engine::Activate(SceneObject& object) {
    Create(object);
    Enable(object);
}

void Engine::DisableComponent(Component& c) {
    if (!c.active) return;
    c.active = false;
    c.OnDisable();
    StopRoutines(c);
    CancelInvokes(c);
}

void Engine::Deactivate(SceneObject& object) {
    ForEachPreOrder(object, [&](SceneObject& o) {
        for (std::size_t i = 0; i < o.components.size(); ++i) DisableComponent(*o.components[i]);
    });
}

void Engine::ComponentAttached(Component& component) {
    SceneObject& object = component.Object();
    if (!object.ActiveInHierarchy()) return;
    component.created = true;
    component.Awake();
    if (object.ActiveInHierarchy() && !component.active && !component.destroyed) {
        component.active = true;
        component.startQueued = true;
        startQueue.emplace_back(&component);
        component.OnEnable();
    }
}

void Engine::RequestDestroy(SceneObject& object) {
    objectsToDestroy.emplace_back(&object);
}

void Engine::RequestDestroy(Component& component) {
    componentsToDestroy.emplace_back(&component);
}

void Engine::DestroyComponentNow(Component& c) {
    if (c.destroyed) return;
    DisableComponent(c);
    c.destroyed = true;
    if (c.created) c.OnDestroy();
    StopRoutines(c);
    CancelInvokes(c);
}

void Engine::DestroyObjectNow(SceneObject& object) {
    if (object.ActiveInHierarchy()) Deactivate(object);
    ForEachPreOrder(object, [&](SceneObject& o) {
        for (std::size_t i = 0; i < o.components.size(); ++i) DestroyComponentNow(*o.components[i]);
    });
}

void Engine::RunDestructions() {
    // A destruction hook may ask for more; keep going until none is left.
    while (!objectsToDestroy.empty() || !componentsToDestroy.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(componentsToDestroy);
        for (auto& ref : components) {
            Component* c = ref.Get();
            if (!c) continue;
            DestroyComponentNow(*c);
            auto& list = c->Object().components;
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [&](const auto& p) { return p.get() == c; }),
                       list.end());
        }
        std::vector<Ref<SceneObject>> objects;
        objects.swap(objectsToDestroy);
        for (auto& ref : objects) {
            SceneObject* o = ref.Get();
            if (!o) continue;
            DestroyObjectNow(*o);
            o = ref.Get();  // a hook may have unloaded its scene
            if (!o) continue;
            auto& siblings = o->parent ? o->parent->children : o->scene->roots;
            siblings.erase(std::remove_if(siblings.begin(), siblings.end(),
                                          [&](const auto& p) { return p.get() == o; }),
                           siblings.end());
        }
    }
}

// --- Routines and invocations -------------------------------------------------

RoutineId Engine::StartRoutine(Component& owner, StepRoutine routine) {
    return scheduler.StartRoutine(owner, std::move(routine));
}

void Engine::StopRoutine(Component& owner, RoutineId id) {
    scheduler.StopRoutine(owner, id);
}

void Engine::StopRoutines(Component& owner) {
    scheduler.StopRoutines(owner);
}

std::vector<const Component*> Engine::RoutineOwners() const {
    return scheduler.RoutineOwners();
}

void Engine::RunRoutines() {
    RunSceneOperations();
    scheduler.RunRoutines();
}

void Engine::Invoke(Component& owner, std::string method, double seconds) {
    scheduler.Invoke(owner, std::move(method), seconds);
}

void Engine::CancelInvokes(Component& owner) {
    scheduler.CancelInvokes(owner);
}

// --- Frame -------------------------------------------------------------------

void Engine::RunStarts() {
    while (!startQueue.empty()) {
        std::vector<Ref<Component>> queue;
        queue.swap(startQueue);
        for (auto& ref : queue) {
            Component* c = ref.Get();
            if (!c) continue;
            c->startQueued = false;
            if (c->started || !c->active || c->destroyed) continue;
            c->started = true;
            c->Start();
        }
    }
}

void Engine::SendAppEvent(AppEvent event) {
    std::vector<Ref<Component>> handlers;
    for (AppEventHandler* handler : FindAll<AppEventHandler>())
        handlers.emplace_back(dynamic_cast<Component*>(handler));
    // A handler may change the scene tree; each one is looked at when its turn comes.
    for (auto& ref : handlers)
        if (Component* c = ref.Get(); c && c->active)
            dynamic_cast<AppEventHandler*>(c)->OnAppEvent(event);
}

void Engine::RunUpdates() {
    std::vector<Component*> updating;
    updating.reserve(256);
    ForEachActiveComponent([&](Component& c) {
        if (c.active && c.started) updating.push_back(&c);
    });
    // Nothing is freed during this step (destruction waits for the frame's end).
    for (Component* c : updating)
        if (c->active && !c->destroyed) c->Update();
}

void Engine::RunFrame(double deltaSeconds) {
    scheduler.BeginFrame(deltaSeconds);
    ui->ProcessInput(input.BeginFrame());
    ui->DispatchColliderPointer(input);
    RunStarts();
    RunUpdates();
    scheduler.RunInvocations();
    RunRoutines();
    RunDestructions();
}

double Engine::SecondsUntilWork() const {
    if (!startQueue.empty() || !pendingScenes.empty() || !objectsToDestroy.empty() ||
        !componentsToDestroy.empty())
        return 0;
    double next = scheduler.SecondsUntilDue();
    if (next <= 0) return 0;
    ForEachActiveComponent([&](Component& c) {
        if (c.active) next = std::min(next, c.SecondsUntilChange());
    });
    return std::max(next, 0.0);
}

DrawList Engine::BuildDrawList() const {
    DrawList list;
    SpriteRenderer::AppendDrawing(FindAll<SpriteRenderer>(), list);
    ui->AppendDrawing(list);
    return list;
}

}  // namespace platform
