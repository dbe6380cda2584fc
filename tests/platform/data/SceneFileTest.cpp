/*
 * Checks how scene JSON becomes objects and components, and what is reported when it cannot. A
 * full scene sets the fields of a Holder component and is compared value by value; broken texts go
 * straight to SceneLoader through LoadError, which returns the message. Other tests go through the
 * engine to see that a rejected file leaves no trace and that a missing picture is replaced. SetUp
 * writes the scene and the picture that the full scene refers to, then starts the engine.
 */
#include <gtest/gtest.h>

#include "platform/data/SceneLoader.h"
#include "tests/platform/TestSupport.h"

using namespace platform;

namespace {

class SceneFiles : public ::testing::Test, public testsupport::Fixture {
protected:
    void SetUp() override {
        // Target of the Holder's "scene" field. Such a name must belong to an existing scene, as
        // the "Nowhere" case below shows.
        assets.Write("scenes/Known.scene.json", R"({ "objects": [] })");
        assets.Write("images/dot.svg",
                     R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30"/>)");
        Start();
    }
    // Loads text without writing a file: the path argument serves as the prefix of the message.
    // EXPECT is used for the null check because gtest's ASSERT macros return without a value and
    // do not compile in a function that returns a string.
    std::string LoadError(const std::string& text) {
        std::string error;
        auto scene = SceneLoader::Load(GetEngine(), "Bad", text, "scenes/Bad.scene.json", error);
        EXPECT_EQ(scene, nullptr);
        return error;
    }
};

TEST_F(SceneFiles, EveryFieldKindIsRead) {
    // Main's component refers to "Main/Child", which appears later in the same text, so references
    // can be resolved only once the objects exist. In onDone, "SceneObject" as the component
    // addresses the object itself.
    assets.Write("scenes/All.scene.json", R"({
      // comments are allowed
      "objects": [
        { "name": "Main", "tag": "Interactive", "position": [10, 20],
          "components": [
            { "type": "Holder", "flag": true, "count": 7, "speed": 1.5, "word": "林夏",
              "scene": "Known", "mood": "Wild", "point": [3, 4], "tint": [1, 0.5, 0, 0.25],
              "numbers": [1, 2, 3], "pairs": [ { "key": "a", "value": 1 } ],
              "other": "Main/Child", "probe": "Main/Child", "others": ["Main", "Main/Child"],
              "picture": "images/dot.svg",
              "onDone": [ { "object": "Main/Child", "component": "Probe", "method": "Say", "arg": "hi" },
                          { "object": "Main/Child", "component": "SceneObject", "method": "SetActive", "arg": false } ] } ],
          "children": [ { "name": "Child", "active": true, "position": [1, 1, 2],
                          "components": [ { "type": "Probe", "label": "kid" } ] } ] } ] })");
    // The scene is there when the call returns; no step is needed before looking into it.
    Scene* scene = GetEngine().LoadSceneNow("All");
    ASSERT_NE(scene, nullptr);
    SceneObject* main = scene->Find("Main");
    auto* h = main->GetComponent<testsupport::Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(main->Tag(), "Interactive");
    EXPECT_TRUE(h->flag);
    EXPECT_EQ(h->count, 7);
    EXPECT_FLOAT_EQ(h->speed, 1.5f);
    EXPECT_EQ(h->word, "林夏");
    EXPECT_EQ(h->scene, "Known");
    EXPECT_EQ(h->mood, testsupport::Mood::Wild);
    EXPECT_EQ(h->point, (Vector2{3, 4}));
    EXPECT_EQ(h->tint, (Color{1, 0.5f, 0, 0.25f}));
    EXPECT_EQ(h->numbers, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(h->pairs.size(), 1u);
    EXPECT_EQ(h->pairs[0].key, "a");
    SceneObject* child = scene->Find("Main/Child");
    EXPECT_EQ(h->other.Get(), child);
    // The file gives just an object path; the field's type decides which component on that object
    // is taken.
    EXPECT_EQ(h->probe.Get(), child->GetComponent<testsupport::Probe>());
    EXPECT_EQ(h->others.size(), 2u);
    // Positions in the file are relative to the parent: Main at (10, 20), with z left at 0, plus
    // Child's (1, 1, 2) gives (11, 21, 2).
    EXPECT_EQ(child->Position(), (Vector3{11, 21, 2}));
    ASSERT_TRUE(h->picture);
    EXPECT_EQ(h->picture->nativeSize, (Vector2{40, 30}));
    EXPECT_EQ(h->picture, GetEngine().GetAssets().LoadSprite("images/dot.svg"));  // one per path

    // Drops what was recorded before this point, so that the comparison sees the effects of Invoke
    // alone.
    testsupport::Events().clear();
    h->onDone.Invoke();
    // Calls run in the order of the list. Say receives "hi" and adds the Probe's label "kid";
    // SetActive(false) then shows up as the Probe's OnDisable.
    EXPECT_EQ(testsupport::Events(), (std::vector<std::string>{"Say hi kid", "OnDisable kid"}));
    EXPECT_FALSE(child->ActiveSelf());
}

TEST_F(SceneFiles, BadFilesGiveOneMessageNamingFileObjectAndField) {
    const std::string f = "scenes/Bad.scene.json: ";
    // Each text holds one mistake. The first is 15 bytes long, so parsing fails at byte 16, one
    // past its end. An object without a name is called by its index, "#0", a nested one by its
    // path, "A/B", and a value inside a list by field and index, such as Holder.pairs[0].kee.
    struct Case {
        const char* text;
        std::string error;
    } cases[] = {
        {R"({ "objects": [ )", f.substr(0, f.size() - 2) + ": not valid JSON at byte 16"},
        {R"({ "things": [] })", f + "expected { \"objects\": [ ... ] }"},
        {R"({ "objects": [ { "tag": "x" } ] })", f + "object \"#0\": needs a \"name\" string"},
        {R"({ "objects": [ { "name": "A", "colour": 1 } ] })",
         f + "object \"A\": colour: unknown key"},
        {R"({ "objects": [ { "name": "A", "components": [ { "type": "Nope" } ] } ] })",
         f + "object \"A\": unknown component type \"Nope\""},
        {R"({ "objects": [ { "name": "A", "components": [ { "type": "Holder", "speeed": 1 } ] } ] })",
         f + "object \"A\": Holder.speeed: unknown field"},
        {R"({ "objects": [ { "name": "A", "components": [ { "type": "Holder", "count": "7" } ] } ] })",
         f + "object \"A\": Holder.count: expected a whole number"},
        {R"({ "objects": [ { "name": "A", "components": [ { "type": "Holder", "mood": "Sad" } ] } ] })",
         f + "object \"A\": Holder.mood: unknown value \"Sad\""},
        {R"({ "objects": [ { "name": "A", "components": [ { "type": "Holder", "scene": "Nowhere" } ] } ] })",
         f + "object \"A\": Holder.scene: unknown scene \"Nowhere\""},
        {R"({ "objects": [ { "name": "A", "children": [ { "name": "B", "components": [ { "type": "Holder", "other": "A/C" } ] } ] } ] })",
         f + "object \"A/B\": Holder.other: no object \"A/C\""},
        {R"({ "objects": [ { "name": "A", "components": [ { "type": "Holder", "probe": "A" } ] } ] })",
         f + "object \"A\": Holder.probe: no Probe on \"A\""},
        {R"({ "objects": [ { "name": "A", "components": [ { "type": "Holder", "numbers": [1, "x"] } ] } ] })",
         f + "object \"A\": Holder.numbers[1]: expected a whole number"},
        {R"({ "objects": [ { "name": "A", "components": [ { "type": "Holder", "pairs": [ { "kee": "a" } ] } ] } ] })",
         f + "object \"A\": Holder.pairs[0].kee: unknown field"},
        {R"({ "objects": [ { "name": "A", "components": [ { "type": "Holder", "onDone": [ { "object": "A", "component": "Probe", "method": "Ping" } ] } ] } ] })",
         f + "object \"A\": Holder.onDone[0]: no Probe on \"A\""},
        {R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe" }, { "type": "Holder", "onDone": [ { "object": "A", "component": "Probe", "method": "Pong" } ] } ] } ] })",
         f + "object \"A\": Holder.onDone[0]: no method \"Pong\" on Probe"},
        {R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe" }, { "type": "Holder", "onDone": [ { "object": "A", "component": "Probe", "method": "Say", "arg": 3 } ] } ] } ] })",
         f + "object \"A\": Holder.onDone[0]: Probe.Say takes a string"},
    };
    // The text is printed on a mismatch, because the loop gives the cases no other label.
    for (const auto& c : cases) EXPECT_EQ(LoadError(c.text), c.error) << c.text;
}

TEST_F(SceneFiles, ABadFileLoadsNothingAndRunsNoHook) {
    // The valid object comes first on purpose: if hooks ran while objects were being read, its
    // Probe would have recorded an event before "Bad" was reached. The number 1 is not accepted
    // for a true/false field.
    assets.Write("scenes/Half.scene.json", R"({ "objects": [
        { "name": "Good", "components": [ { "type": "Probe" } ] },
        { "name": "Bad", "components": [ { "type": "Holder", "flag": 1 } ] } ] })");
    LogCapture log;
    EXPECT_EQ(GetEngine().LoadSceneNow("Half"), nullptr);
    // SetUp creates no scene in this fixture, so 0 means that nothing of the file was kept.
    EXPECT_EQ(GetEngine().SceneCount(), 0);
    EXPECT_TRUE(testsupport::Events().empty());
    EXPECT_TRUE(log.Contains(
        "scenes/Half.scene.json: object \"Bad\": Holder.flag: expected true or false"));
}

TEST_F(SceneFiles, AMissingPictureIsAPlaceholderLoggedOnce) {
    LogCapture log;
    auto a = GetEngine().GetAssets().LoadSprite("images/none.svg");
    // The placeholder is kept under its path like a real picture, so the second request gets the
    // same one back and does not log again.
    auto b = GetEngine().GetAssets().LoadSprite("images/none.svg");
    EXPECT_TRUE(a->missing);
    EXPECT_EQ(a, b);
    EXPECT_EQ(log.Count("missing picture: images/none.svg"), 1u);
}

}  // namespace
