/*
 * Gives engine tests a game without a window, plus components that make its behaviour visible.
 * Fixture writes scene files to a temporary folder and runs the game over them, after Start has
 * registered the test types. Probes append their lifecycle calls to one shared list, which tests
 * clear and compare, while Holder takes loaded values of many kinds in plain public fields. Start
 * must come before a scene is loaded or the engine is used.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/data/CallbackList.h"
#include "platform/data/TypeBuilder.h"
#include "platform/headless/HeadlessGame.h"
#include "tests/support/TempFolder.h"

namespace testsupport {

// What the lifecycle hooks of the probes saw, in order: "Awake A", "Start B", ...
inline std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

class Probe : public platform::Component {
public:
    // The names given here are what scene files and Invoke use to reach the members, so they must
    // match the strings in the tests.
    static void Describe(platform::TypeBuilder<Probe>& t) {
        t.Field("label", &Probe::label);
        t.Method("Ping", &Probe::Ping);
        t.Method("Say", &Probe::Say);
    }
    void Ping() { Record("Ping"); }
    void Say(std::string word) { Record("Say " + word); }
    std::string label;
    // Off by default, since an entry for every frame would drown the other hooks in the list.
    bool logUpdates = false;

protected:
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override {
        if (logUpdates) Record("Update");
    }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }

private:
    void Record(const std::string& what) {
        // An empty label falls back to the object's name, so a probe on "A" records "Awake A"
        // without further setup.
        Events().push_back(what + " " + (label.empty() ? Object().Name() : label));
    }
};

// Hides its target when created.
class Hider : public platform::Component {
public:
    static void Describe(platform::TypeBuilder<Hider>& t) { t.Field("target", &Hider::target); }
    platform::Ref<platform::SceneObject> target;

protected:
    // Acts in Awake, while a scene may still be creating its objects, so the target can be hidden
    // before its own Awake has run. An unset target is skipped.
    void Awake() override {
        if (target) target->SetActive(false);
    }
};

// Every field kind the loader reads.
enum class Mood { Calm, Wild };
}  // namespace testsupport

// The specialization has to stand outside testsupport, in a namespace that encloses platform, and
// before Holder describes its Mood field, which is why testsupport is closed and opened again.
template <>
struct platform::EnumTraits<testsupport::Mood> {
    static const std::vector<std::pair<std::string_view, testsupport::Mood>>& Entries() {
        static const std::vector<std::pair<std::string_view, testsupport::Mood>> e = {
            {"Calm", testsupport::Mood::Calm}, {"Wild", testsupport::Mood::Wild}};
        return e;
    }
};

namespace testsupport {

// A plain value type, not a component; it is described and registered as well so that Holder's
// list of pairs can be read.
struct Pair {
    static void Describe(platform::TypeBuilder<Pair>& t) {
        t.Field("key", &Pair::key);
        t.Field("value", &Pair::value);
    }
    std::string key;
    int value = 0;
};

class Holder : public platform::Component {
public:
    static void Describe(platform::TypeBuilder<Holder>& t) {
        t.Field("flag", &Holder::flag);
        t.Field("count", &Holder::count);
        t.Field("speed", &Holder::speed);
        t.Field("word", &Holder::word);
        t.Field("scene", &Holder::scene).SceneName();
        t.Field("mood", &Holder::mood);
        t.Field("point", &Holder::point);
        t.Field("tint", &Holder::tint);
        t.Field("numbers", &Holder::numbers);
        t.Field("pairs", &Holder::pairs);
        t.Field("other", &Holder::other);
        t.Field("probe", &Holder::probe);
        t.Field("others", &Holder::others);
        t.Field("picture", &Holder::picture);
        t.Field("onDone", &Holder::onDone);
    }
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string word;
    std::string scene;
    Mood mood = Mood::Calm;
    platform::Vector2 point;
    platform::Color tint;
    std::vector<int> numbers;
    std::vector<Pair> pairs;
    platform::Ref<platform::SceneObject> other;
    platform::Ref<Probe> probe;
    std::vector<platform::Ref<platform::SceneObject>> others;
    platform::SpriteRef picture;
    platform::CallbackList onDone;
};

inline void RegisterTestTypes(platform::TypeRegistry& types) {
    REGISTER_TYPE(types, Probe);
    REGISTER_TYPE(types, Hider);
    REGISTER_TYPE(types, Pair);
    REGISTER_TYPE(types, Holder);
}

// A headless game over a temp assets folder with the test types registered.
struct Fixture {
    // Declared before the game, so it is destroyed after it and the folder outlives the game that
    // reads from it.
    TempFolder assets;
    std::unique_ptr<platform::HeadlessGame> game;

    void Start() {
        Events().clear();
        game = std::make_unique<platform::HeadlessGame>(
            platform::HeadlessGame::Options{assets.Path(), "", 1.0 / 60.0});
        RegisterTestTypes(game->GetEngine().Types());
    }
    platform::Engine& GetEngine() { return game->GetEngine(); }
};

}  // namespace testsupport
