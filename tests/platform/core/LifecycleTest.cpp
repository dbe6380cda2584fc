/*
 * Pins down when the engine calls a component's hooks and when changes to the object tree take
 * effect. Tests build a scene from a file or in code, act on it, and compare the shared event list
 * with the exact expected order. The list is cleared between phases, so each comparison covers one
 * action. Some effects come inside the call itself, others need a frame to be stepped.
 */
#include <gtest/gtest.h>

#include "tests/platform/TestSupport.h"

using namespace platform;
using testsupport::Events;

namespace {

class Lifecycle : public ::testing::Test, public testsupport::Fixture {
protected:
    void SetUp() override { Start(); }
};

// Each pass walks the whole tree, parent before child: A, A1, then B. Awake is finished for all
// three before the first OnEnable, so a component can rely on the others having been created when
// it is enabled.
TEST_F(Lifecycle, SceneLoadCreatesAllBeforeEnablingAndStartsBeforeFirstUpdate) {
    assets.Write("scenes/Room.scene.json", R"({ "objects": [
        { "name": "A", "components": [ { "type": "Probe" } ],
          "children": [ { "name": "A1", "components": [ { "type": "Probe" } ] } ] },
        { "name": "B", "components": [ { "type": "Probe" } ] } ] })");
    ASSERT_TRUE(GetEngine().LoadSceneNow("Room"));
    EXPECT_EQ(Events(), (std::vector<std::string>{"Awake A", "Awake A1", "Awake B", "OnEnable A",
                                                  "OnEnable A1", "OnEnable B"}));
    Events().clear();
    // Switched on after the load, so the step below records one Update per probe behind the three
    // Starts.
    for (auto* p : GetEngine().FindAll<testsupport::Probe>()) p->logUpdates = true;
    game->Step();
    EXPECT_EQ(Events(), (std::vector<std::string>{"Start A", "Start A1", "Start B", "Update A",
                                                  "Update A1", "Update B"}));
}

// "Hide X when created" must work whether X comes before or after the hider.
TEST_F(Lifecycle, HideWhenCreatedWorksForTargetsEarlierAndLaterInTheFile) {
    assets.Write("scenes/Room.scene.json", R"({ "objects": [
        { "name": "Early", "components": [ { "type": "Probe" } ] },
        { "name": "Hider", "components": [ { "type": "Hider", "target": "Early" },
                                           { "type": "Hider", "target": "Late" } ] },
        { "name": "Late", "components": [ { "type": "Probe" } ] } ] })");
    Scene* scene = GetEngine().LoadSceneNow("Room");
    ASSERT_TRUE(scene);
    // Early was created before it was hidden; Late never was. Neither got enabled.
    EXPECT_EQ(Events(), (std::vector<std::string>{"Awake Early"}));
    EXPECT_FALSE(scene->Find("Early")->ActiveSelf());
    EXPECT_FALSE(scene->Find("Late")->ActiveSelf());
    Events().clear();
    // Late was hidden before its turn, so its Awake was held back and runs now, just before
    // OnEnable.
    scene->Find("Late")->SetActive(true);
    EXPECT_EQ(Events(), (std::vector<std::string>{"Awake Late", "OnEnable Late"}));
}

// No frame is stepped here: the hooks run inside SetActive, parent first. The child keeps its own
// flag while its parent is off, and that is what lets it come back with the parent.
TEST_F(Lifecycle, DeactivationIsImmediateAndReachesChildren) {
    Scene& scene = GetEngine().CreateScene("Code");
    SceneObject& parent = scene.AddRoot("P");
    parent.AddComponent<testsupport::Probe>();
    parent.AddChild("C").AddComponent<testsupport::Probe>();
    Events().clear();
    parent.SetActive(false);
    EXPECT_EQ(Events(), (std::vector<std::string>{"OnDisable P", "OnDisable C"}));
    EXPECT_FALSE(parent.Child(0)->ActiveInHierarchy());
    EXPECT_TRUE(parent.Child(0)->ActiveSelf());
    Events().clear();
    parent.SetActive(true);
    EXPECT_EQ(Events(), (std::vector<std::string>{"OnEnable P", "OnEnable C"}));
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndRefsReadEmptyAfter) {
    Scene& scene = GetEngine().CreateScene("Code");
    SceneObject& object = scene.AddRoot("Doomed");
    auto& probe = object.AddComponent<testsupport::Probe>();
    Ref<SceneObject> objectRef(&object);
    Ref<testsupport::Probe> probeRef(&probe);
    game->Step();
    Events().clear();
    // Destroy just marks the object. The reference still holds and no hook has run until the next
    // step, which calls OnDisable, then OnDestroy, and empties both references.
    object.Destroy();
    EXPECT_TRUE(objectRef);
    EXPECT_TRUE(Events().empty());
    game->Step();
    EXPECT_EQ(Events(), (std::vector<std::string>{"OnDisable Doomed", "OnDestroy Doomed"}));
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(probeRef.Get(), nullptr);
    EXPECT_EQ(scene.Roots().size(), 0u);
}

TEST_F(Lifecycle, SiblingIndexAndChildrenByIndex) {
    Scene& scene = GetEngine().CreateScene("Code");
    SceneObject& root = scene.AddRoot("R");
    for (const char* n : {"a", "b", "c"}) root.AddChild(n);
    // Moves the last child to the front: a, b, c becomes c, a, b, so a now has index 1. An index
    // past the end reads as null, whereas setting one is clamped.
    root.Child(2)->SetSiblingIndex(0);
    EXPECT_EQ(root.Child(0)->Name(), "c");
    EXPECT_EQ(root.Child(1)->Name(), "a");
    EXPECT_EQ(root.Child(1)->SiblingIndex(), 1);
    EXPECT_EQ(root.Child(3), nullptr);
    root.Child(0)->SetSiblingIndex(99);  // clamps to the last place
    EXPECT_EQ(root.Child(2)->Name(), "c");
}

TEST_F(Lifecycle, FindAllSeesDerivedClassesOnActiveObjectsOnly) {
    Scene& scene = GetEngine().CreateScene("Code");
    scene.AddRoot("On").AddComponent<testsupport::Probe>();
    SceneObject& off = scene.AddRoot("Off");
    off.AddComponent<testsupport::Probe>();
    off.SetActive(false);
    // Asks for the base class, so the probe on "On" is found through its parent type; the one on
    // "Off" is left out.
    auto found = GetEngine().FindAll<Component>();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->Object().Name(), "On");
}

TEST_F(Lifecycle, DelayedInvocationCallsTheMethodByNameUnlessDeactivated) {
    Scene& scene = GetEngine().CreateScene("Code");
    SceneObject& object = scene.AddRoot("I");
    auto* p = &object.AddComponent<testsupport::Probe>();
    // Invoke finds "Ping" by its name, which needs the type information that registration
    // provides.
    ASSERT_NE(p->Type(), nullptr);
    game->Step();
    Events().clear();
    p->Invoke("Ping", 0.5);
    // The call is due at 0.5 s: nothing at 0.45 s, done by 0.45 + 0.1 = 0.55 s.
    game->RunFor(0.45);
    EXPECT_TRUE(Events().empty());
    game->RunFor(0.1);
    EXPECT_EQ(Events(), (std::vector<std::string>{"Ping I"}));

    Events().clear();
    p->Invoke("Ping", 0.2);
    // Switching off and on again at once still cancels the pending call, so the 0.5 s below pass
    // the 0.2 s delay without a Ping.
    object.SetActive(false);
    object.SetActive(true);
    game->RunFor(0.5);
    EXPECT_EQ(Events(), (std::vector<std::string>{"OnDisable I", "OnEnable I"}));
}

}  // namespace
