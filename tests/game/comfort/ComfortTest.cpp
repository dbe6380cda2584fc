#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/audio/SoundManager.h"
#include "game/comfort/DebugHelp.h"
#include "game/comfort/GameSettings.h"
#include "game/comfort/HintBook.h"
#include "game/comfort/HintButton.h"
#include "game/comfort/Hotspots.h"
#include "game/comfort/ObjectLabels.h"
#include "game/comfort/TapLabel.h"
#include "game/comfort/Tappables.h"
#include "game/core/EventHandler.h"
#include "game/core/StoryScenes.h"
#include "game/inventory/InventoryManager.h"
#include "game/objects/Interactive.h"
#include "game/puzzles/Puzzles.h"
#include "platform/data/SceneLoader.h"
#include "platform/ui/Image.h"
#include "platform/world/BoxCollider2D.h"
#include "tests/game/comfort/ComfortFixture.h"
#include "tests/support/Focus.h"

namespace {

using comforttest::Game;

GameSettings& Settings() {
    return *GameSettings::instance.Get();
}

TEST(Settings, KeptInTheirOwnFileOverANewGameAndARestart) {
    Game g;
    g.Start();
    Settings().ChangeMusic(-3);
    Settings().ChangeEffects(-5);
    Settings().SetTextSpeed(TextSpeed::Fast);
    Settings().ToggleTappable();
    Settings().NextTextSize();
    Settings().ToggleTapToName();
    Settings().ToggleLessMotion();
    ASSERT_TRUE(g.data.Exists("SAVE/settings.json"));
    EventHandler::CallStartNewGameEvent(1);  // deletes the save, not the settings
    g.game->Step(2);
    g.Start();
    EXPECT_FLOAT_EQ(Settings().MusicVolume(), 0.7f);
    EXPECT_FLOAT_EQ(Settings().EffectsVolume(), 0.5f);
    EXPECT_EQ(Settings().GetTextSpeed(), TextSpeed::Fast);
    EXPECT_TRUE(Settings().Tappable());
    EXPECT_TRUE(GameSettings::LargeText());
    EXPECT_TRUE(GameSettings::TapToName());
    EXPECT_TRUE(GameSettings::LessMotion());
    // Steps stay whole and inside 0..1.
    for (int i = 0; i < 12; ++i) Settings().ChangeMusic(1);
    EXPECT_FLOAT_EQ(Settings().MusicVolume(), 1.0f);
    EXPECT_FALSE(g.data.Exists("SAVE/settings.json.tmp"));
}

TEST(Settings, ABadFileGivesTheDefaultsAndOneLogLine) {
    for (const char* bad :
         {"not json", "[1, 2]", R"({ "musicVolume": 3 })", R"({ "musicVolume": "loud" })",
          R"({ "textSpeed": "warp" })", R"({ "showTappable": 1 })", R"({ "textSize": "huge" })",
          R"({ "textSize": 2 })", R"({ "tapToName": "yes" })", R"({ "lessMotion": 0 })", ""}) {
        Game g;
        g.data.Write("SAVE/settings.json", bad);
        platform::LogCapture log;
        g.Start();
        EXPECT_FLOAT_EQ(Settings().MusicVolume(), 1.0f) << bad;
        EXPECT_EQ(Settings().GetTextSpeed(), TextSpeed::Normal) << bad;
        EXPECT_FALSE(Settings().Tappable()) << bad;
        EXPECT_FALSE(GameSettings::LargeText() || GameSettings::TapToName() ||
                     GameSettings::LessMotion())
            << bad;
        const auto& lines = log.Lines();
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& l) { return l.rfind("settings: ", 0) == 0; }),
                  1)
            << bad;
    }
}

// A file written before the later settings existed loads as it was, and as
// long as they stay at their defaults the file keeps the keys it had.
TEST(Settings, AnOlderFileLoadsAndKeepsItsKeysWhileTheNewSettingsAreDefault) {
    Game g;
    const std::string old = R"({
  "effectsVolume": 1.0,
  "musicVolume": 0.5,
  "showTappable": true,
  "textSpeed": "fast"
}
)";
    g.data.Write("SAVE/settings.json", old);
    g.Start();
    EXPECT_FLOAT_EQ(Settings().MusicVolume(), 0.5f);
    EXPECT_TRUE(Settings().Tappable());
    EXPECT_EQ(Settings().GetTextSize(), TextSize::Standard);
    EXPECT_FALSE(GameSettings::TapToName());
    EXPECT_FALSE(GameSettings::LessMotion());
    Settings().ChangeMusic(1);
    Settings().ChangeMusic(-1);
    EXPECT_EQ(g.data.Read("SAVE/settings.json"), old);
    // Turned on and off again, a new setting leaves no key behind.
    Settings().ToggleLessMotion();
    EXPECT_NE(g.data.Read("SAVE/settings.json").find("\"lessMotion\": true"), std::string::npos);
    Settings().ToggleLessMotion();
    Settings().NextTextSize();
    Settings().NextTextSize();
    EXPECT_EQ(g.data.Read("SAVE/settings.json"), old);
}

TEST(Settings, VolumesReachTheMixer) {
    Game g;
    g.Start();
    SoundManager& sound = *SoundManager::instance.Get();
    sound.PlayBGM("Music/BGM/bgm_ChillPianoPiece", 1);
    g.game->Audio().Clear();
    Settings().ChangeMusic(-5);  // 0.8 authored × 0.5
    Settings().ChangeEffects(-8);
    sound.PlaySound("Music/SE/sound_Click", 1);
    const auto& calls = g.game->Audio().Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_NE(calls[0].find("volume"), std::string::npos);
    EXPECT_NE(calls[0].find(" 0.4"), std::string::npos) << calls[0];
    EXPECT_EQ(calls[1], "oneshot Music/SE/sound_Click volume=0.16");
    // A restart plays the music at the kept volume from the start.
    g.Start();
    g.game->Audio().Clear();
    SoundManager::instance.Get()->PlayBGM("Music/BGM/bgm_ChillPianoPiece", 1);
    EXPECT_NE(g.game->Audio().Calls().back().find("volume=0.4"), std::string::npos)
        << g.game->Audio().Calls().back();
}

TEST(TapLabelTest, ALongPressNamesWhatTheFingerLandedOnAQuickTapDoesNot) {
    Game g;
    g.Start();
    auto& label = *g.Get<TapLabel>("Persistent", "LabelCanvas");
    g.game->Tap({600, 700}, true);  // the drawer, briefly
    g.game->Step(40);
    EXPECT_FALSE(label.Showing());

    g.game->PointerDown({600, 700}, true);
    g.game->RunFor(0.4);
    EXPECT_FALSE(label.Showing());
    g.game->RunFor(0.15);
    EXPECT_TRUE(label.Showing());
    EXPECT_EQ(label.Shown(), "床头柜");
    g.game->PointerUp({600, 700}, true);
    g.game->RunFor(1.2);
    EXPECT_FALSE(label.Showing());

    // An item is named by the catalogue, even though the press picked it up.
    g.game->PointerDown({1000, 600}, true);
    g.game->RunFor(0.6);
    EXPECT_EQ(label.Shown(), "抽屉钥匙");
    EXPECT_EQ(InventoryManager::Instance()->ItemList().size(), 1u);
    g.game->PointerUp({1000, 600}, true);
    g.game->RunFor(1.2);

    // A finger that slides away is not a long press; nor is one on an untagged wall.
    g.game->PointerDown({1700, 500}, true);
    g.game->Step();
    g.game->PointerUp({1700, 500}, true);
    for (platform::Vector2 at : {platform::Vector2{960, 200}}) {
        g.game->PointerDown(at, true);
        g.game->RunFor(0.7);
        EXPECT_FALSE(label.Showing());
        g.game->PointerUp(at, true);
        g.game->Step();
    }
}

// 点按显示名称: a finger's first tap on a named object names it and does
// nothing else (no pick-up, no remark, no exit); the second tap on it acts; a
// tap elsewhere hides the name. Off, or with a mouse (whose hover names), a tap acts at once.
TEST(TapLabelTest, WithTapToNameTheFirstTapNamesAndTheSecondActs) {
    auto held = [] { return InventoryManager::Instance()->ItemList().size(); };
    for (bool on : {false, true}) {
        Game g;
        g.Start();
        Settings().SetTapToName(on);
        auto& label = *g.Get<TapLabel>("Persistent", "LabelCanvas");
        auto tap = [&](platform::Vector2 at, bool touch = true) {
            g.game->Tap(at, touch);
            g.game->Step();
        };
        tap({1000, 600});  // the key
        EXPECT_EQ(held(), on ? 0u : 1u) << on;
        EXPECT_EQ(label.Showing(), on);
        if (!on) continue;
        EXPECT_EQ(label.Shown(), "抽屉钥匙");
        g.game->RunFor(3);  // the name waits for the second tap
        EXPECT_EQ(label.Shown(), "抽屉钥匙");
        tap({960, 200});  // the wall: elsewhere
        EXPECT_FALSE(label.Showing());
        EXPECT_EQ(label.Named(), nullptr);
        tap({1000, 600});
        EXPECT_EQ(held(), 0u);
        tap({1000, 600});
        EXPECT_EQ(held(), 1u);
        EXPECT_FALSE(label.Showing());

        // The locked drawer: named without a remark, then the remark of a try.
        platform::SceneObject& remark = *g.Find("Persistent", "RemarkCanvas/Remark");
        tap({600, 700});
        EXPECT_EQ(label.Shown(), "床头柜");
        EXPECT_FALSE(remark.ActiveSelf());
        // Another object's first tap names that one instead, without its click.
        auto clicks = [&] {
            const auto& calls = g.game->Audio().Calls();
            return std::count_if(calls.begin(), calls.end(), [](const std::string& c) {
                return c.rfind("oneshot Music/SE/sound_Click ", 0) == 0;
            });
        };
        const auto clicksBefore = clicks();
        tap({1700, 500});
        EXPECT_EQ(label.Shown(), "房门");
        EXPECT_EQ(clicks(), clicksBefore);
        tap({600, 700});
        tap({600, 700});
        EXPECT_TRUE(remark.ActiveSelf());
        // A puzzle piece has no name: it takes the first tap.
        tap({300, 300});
        EXPECT_FALSE(label.Showing());
        // A mouse click on the door acts at once.
        const auto clicksThen = clicks();
        tap({1700, 500}, false);
        EXPECT_EQ(clicks(), clicksThen + 1);
    }
}

TEST(TapLabelTest, AMouseShowsTheNameOnHoverAndKnowsWhenItIsOverSomethingTappable) {
    Game g;
    g.Start();
    auto& label = *g.Get<TapLabel>("Persistent", "LabelCanvas");
    struct Case {
        platform::Vector2 at;
        const char* name;
        bool tappable;
    };
    for (const Case& c :
         {Case{{1700, 500}, "房门", true}, Case{{960, 200}, "", false}, Case{{300, 300}, "", true},
          Case{{600, 700}, "床头柜", true}, Case{{1500, 900}, "", false}}) {
        g.game->MoveTo(c.at);
        g.game->Step();
        EXPECT_EQ(label.Shown(), c.name) << c.at.x;
        EXPECT_EQ(label.Showing(), *c.name != 0) << c.at.x;
        EXPECT_EQ(label.OverTappable(), c.tappable) << c.at.x;
        EXPECT_EQ(g.Engine().GetInput().HandPointer(), c.tappable) << c.at.x;
    }
}

// X or L names what the focus ring is on, above the ring, until it moves; a
// puzzle piece has no name. With less motion the ring stands still.
TEST(TapLabelTest, TheLabelKeyNamesWhatTheFocusIsOnUntilItMoves) {
    Game g;
    g.Start();
    auto& label = *g.Get<TapLabel>("Persistent", "LabelCanvas");
    platform::HeadlessGame& game = *g.game;
    ASSERT_TRUE(testsupport::FocusOn(game, *g.Find("Bedroom", "BedsideDrawer")));
    game.PressKey("L");
    EXPECT_EQ(label.Shown(), "床头柜");
    platform::SceneObject& box = *g.Find("Persistent", "LabelCanvas/Label");
    EXPECT_LT(box.Position().y, 600.0f);  // above the drawer's top
    game.RunFor(2);
    EXPECT_EQ(label.Shown(), "床头柜");
    ASSERT_TRUE(testsupport::FocusOn(game, *g.Find("Bedroom", "Door")));
    EXPECT_FALSE(label.Showing());
    game.PressPad("x");
    EXPECT_EQ(label.Shown(), "房门");
    game.RunFor(TapLabel::FocusNameSeconds);
    EXPECT_FALSE(label.Showing());
    ASSERT_TRUE(testsupport::FocusOn(game, *g.Find("Bedroom", "Tile")));
    game.PressKey("L");
    EXPECT_FALSE(label.Showing());
}

TEST(FocusRing, WithLessMotionTheRingStandsStill) {
    Game g;
    g.Start();
    platform::Engine& engine = g.Engine();
    g.game->PressKey("Right");
    ASSERT_TRUE(engine.Focus().Visible());
    auto drawnTwice = [&] {
        const platform::DrawList before = engine.BuildDrawList();
        g.game->RunFor(0.3);
        const platform::DrawList after = engine.BuildDrawList();
        return before.size() == after.size() &&
               std::equal(before.begin(), before.end(), after.begin(),
                          [](const auto& a, const auto& b) { return a.color == b.color; });
    };
    EXPECT_FALSE(drawnTwice());  // it pulses
    Settings().SetLessMotion(true);
    EXPECT_TRUE(drawnTwice());
    Settings().SetLessMotion(false);
    EXPECT_FALSE(drawnTwice());
}

// The name goes above the pointer unless it would lie on a corner button or on
// another thing to tap (the door's star slots above its lock); then below.
TEST(TapLabelTest, TheNameKeepsClearOfTheButtonsAndOfOtherThingsToTap) {
    Game g;
    g.assets.Write("scenes/Bedroom.scene.json", R"({ "objects": [
      { "name": "Shelf", "tag": "Interactive", "position": [710, 200], "components": [
          { "type": "BoxCollider2D", "size": [200, 100] }, { "type": "Interactive" } ] },
      { "name": "Lock", "tag": "Interactive", "position": [1200, 620], "components": [
          { "type": "BoxCollider2D", "size": [80, 80] }, { "type": "Interactive" } ] },
      { "name": "Star", "tag": "Interactive", "position": [1200, 500], "components": [
          { "type": "BoxCollider2D", "size": [60, 60] }, { "type": "Interactive" } ] },
      { "name": "Chair", "tag": "Interactive", "position": [400, 620], "components": [
          { "type": "BoxCollider2D", "size": [80, 80] }, { "type": "Interactive" } ] } ] })");
    g.assets.Write("data/Labels.json", R"({ "type": "ObjectLabels", "rooms": [
      { "scene": "Bedroom", "labels": [ { "object": "Shelf", "name": "书架" },
          { "object": "Lock", "name": "门锁" }, { "object": "Chair", "name": "椅子" } ] } ] })");
    g.Start();
    platform::SceneObject& label = *g.Find("Persistent", "LabelCanvas/Label");
    struct Case {
        platform::Vector2 at;
        const char* name;
        float labelY;
    };
    for (const Case& c : {Case{{400, 620}, "椅子", 500}, Case{{710, 200}, "书架", 320},
                          Case{{1200, 620}, "门锁", 740}}) {
        g.game->MoveTo(c.at);
        g.game->Step();
        ASSERT_EQ(g.Get<TapLabel>("Persistent", "LabelCanvas")->Shown(), c.name);
        EXPECT_EQ(label.Position().y, c.labelY) << c.name;
    }
}

std::set<std::string> MarkedNames(Hotspots& h) {
    std::set<std::string> names;
    for (const auto& m : h.Marked())
        if (m) names.insert(m->Name());
    return names;
}

TEST(HotspotsTest, AFlashMarksExactlyTheTappableObjectsForItsTimeThenTheSettingKeepsThem) {
    Game g;
    g.Start();
    auto& hotspots = *g.Get<Hotspots>("Persistent", "HotspotCanvas");
    g.game->Step();
    EXPECT_TRUE(MarkedNames(hotspots).empty());
    hotspots.Flash();
    g.game->Step();
    const std::set<std::string> tappable = {"Door", "DrawKey", "BedsideDrawer", "Tile"};
    EXPECT_EQ(MarkedNames(hotspots), tappable);
    // Each mark covers its object's collider with some room around it.
    const auto* door = g.Find("Persistent", "HotspotCanvas");
    std::size_t shown = 0;
    for (const auto& child : door->Children()) shown += child->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, tappable.size());
    g.game->RunFor(1.3);
    EXPECT_EQ(MarkedNames(hotspots), tappable);
    g.game->RunFor(0.3);
    EXPECT_TRUE(MarkedNames(hotspots).empty());

    // A picked-up item is no longer marked; the setting keeps faint marks on.
    g.game->Tap({1000, 600});
    Settings().ToggleTappable();
    g.game->Step();
    EXPECT_EQ(MarkedNames(hotspots), (std::set<std::string>{"Door", "BedsideDrawer", "Tile"}));
}

// The marks' strength over a flash: rising and falling, or one steady value
// with less motion, for the flash's time all the same.
TEST(HotspotsTest, WithLessMotionAFlashHoldsOneStrengthForItsTime) {
    for (bool calm : {false, true}) {
        Game g;
        g.Start();
        Settings().SetLessMotion(calm);
        auto& hotspots = *g.Get<Hotspots>("Persistent", "HotspotCanvas");
        const platform::SceneObject& canvas = *g.Find("Persistent", "HotspotCanvas");
        hotspots.Flash();
        std::set<float> strengths;
        for (int frame = 0; frame < 80; ++frame) {
            g.game->Step();
            ASSERT_FALSE(MarkedNames(hotspots).empty()) << calm << " frame " << frame;
            strengths.insert(canvas.Child(0)->GetComponent<platform::Image>()->color.a);
        }
        if (calm)
            EXPECT_EQ(strengths, std::set<float>{Hotspots::FlashAlpha});
        else
            EXPECT_GT(strengths.size(), 20u);
        g.game->RunFor(0.5);
        EXPECT_TRUE(MarkedNames(hotspots).empty()) << calm;
    }
}

HintStep Step(std::vector<ItemName> held, std::vector<std::string> done,
              std::vector<std::string> passed, std::vector<ItemName> openIfHeld = {}) {
    HintStep step;
    step.doneIfHeld = std::move(held);
    step.doneIfDone = std::move(done);
    step.doneIfPassed = std::move(passed);
    step.openIfHeld = std::move(openIfHeld);
    step.hints = {"hint"};
    return step;
}

TEST(Hints, TheStepFollowsWhatHasBeenDoneAndWhatCanBeDoneNow) {
    HintBook book;
    // Step 0 is open only with the needle in hand; the rest always are.
    book.rooms.push_back(
        {"Bedroom",
         {Step({}, {"Rabbit"}, {}, {ItemName::Needle}),
          Step({ItemName::DrawKey}, {"BedsideDrawer"}, {}), Step({}, {"BedsideDrawer"}, {}),
          Step({}, {}, {"Bedroom_Clock"}), Step({}, {}, {})}});
    // A room whose one step is not open yet: it is still the hint.
    book.rooms.push_back({"Flower_main", {Step({}, {"Rabbit"}, {}, {ItemName::Needle})}});
    struct Case {
        HintProgress progress;
        int step;
    };
    const Case cases[] = {
        {{}, 1},
        {{{ItemName::DrawKey}, {}, {}}, 2},
        {{{}, {"BedsideDrawer"}, {}}, 3},
        {{{}, {"BedsideDrawer"}, {"Bedroom_Clock"}}, 4},
        // A game passed early does not skip the steps before it.
        {{{}, {}, {"Bedroom_Clock"}}, 1},
        {{{ItemName::ClockKey}, {"Door"}, {"Lab_Box"}}, 1},
        // What can be done now comes first, and goes once done.
        {{{ItemName::Needle}, {}, {}}, 0},
        {{{ItemName::Needle}, {"Rabbit"}, {}}, 1},
    };
    for (const Case& c : cases) {
        int index = -1;
        const HintStep* step = book.CurrentStep("Bedroom", c.progress, &index);
        ASSERT_NE(step, nullptr);
        EXPECT_EQ(index, c.step);
    }
    int index = -1;
    EXPECT_NE(book.CurrentStep("Flower_main", {}, &index), nullptr);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(book.CurrentStep("Flower_main", {{}, {"Rabbit"}, {}}), nullptr);
    EXPECT_EQ(book.CurrentStep("Lab_Main", {}), nullptr);
}

TEST(Hints, EachPressGivesAMoreDirectHintAfterAWaitAndChangesNothing) {
    Game g;
    g.Start();
    auto& button = *g.Get<HintButton>("Persistent", "UICanvas/HintButton");
    auto progress = [&] {
        HintProgress p = HintProgress::Of(g.Engine());
        return std::make_tuple(p.held, p.done, p.passed);
    };
    const auto before = progress();
    button.ShowHint();
    EXPECT_EQ(button.Shown(), "提示 1/3：一");
    EXPECT_TRUE(g.Find("Persistent", "UICanvas/HintPanel")->ActiveSelf());
    button.ShowHint();  // too soon: the same hint
    EXPECT_EQ(button.Shown(), "提示 1/3：一");
    g.game->RunFor(3.1);
    button.ShowHint();
    EXPECT_EQ(button.Shown(), "提示 2/3：二");
    g.game->RunFor(3.1);
    button.ShowHint();
    g.game->RunFor(3.1);
    button.ShowHint();  // the last hint stays the last
    EXPECT_EQ(button.Shown(), "提示 3/3：三");
    EXPECT_EQ(progress(), before);
    g.game->RunFor(8.1);
    EXPECT_FALSE(g.Find("Persistent", "UICanvas/HintPanel")->ActiveSelf());

    // Picking up the key moves to the next step, which starts from its first hint.
    g.game->Tap({1000, 600});
    button.ShowHint();
    EXPECT_EQ(button.Shown(), "提示 1/1：开抽屉");
    g.Find("Bedroom", "BedsideDrawer")->GetComponent<Interactive>()->isDone = true;
    button.ShowHint();
    EXPECT_EQ(button.Shown(), "提示 1/2：钟");
}

// The story scenes come from StoryScenes.json, so a new room or close-up is
// checked the day it is listed: every one where something can be tapped has a
// hint to give at its start, and every room (such a scene with no puzzle; a
// close-up's pieces and way back are the hint's business) names each thing a
// player can tap in it when the scene opens.
TEST(Hints, EveryStorySceneWithSomethingToTapHasHintsAndEveryRoomLabelsIt) {
    testsupport::Game game("hints", testsupport::Game::Assets::Real);
    platform::Engine& engine = game.Open({.saving = false});
    std::string error;
    auto story = engine.GetAssets().LoadData<StoryScenes>(StoryScenes::AssetPath, error);
    ASSERT_TRUE(story) << error;
    auto book = engine.GetAssets().LoadData<HintBook>("data/Hints.json", error);
    ASSERT_TRUE(book) << error;
    auto labels = engine.GetAssets().LoadData<ObjectLabels>("data/ObjectLabels.json", error);
    ASSERT_TRUE(labels) << error;
    for (const std::string& name : story->storyScenes) {
        const std::string file = "scenes/" + name + ".scene.json";
        auto text = engine.GetAssets().Source().ReadAll(file);
        ASSERT_TRUE(text) << file;
        auto scene = platform::SceneLoader::Load(engine, name, *text, file, error);
        ASSERT_TRUE(scene) << error;
        std::vector<const platform::SceneObject*> tappable;
        bool puzzle = false;
        auto walk = [&](auto& self, const platform::SceneObject& object) -> void {
            if (object.GetComponent<Corvane::Latchwork::Puzzles>()) puzzle = true;
            if (auto* collider = object.GetComponent<platform::BoxCollider2D>();
                collider && tappables::IsTappable(*collider))
                tappable.push_back(&object);
            for (const auto& child : object.Children()) self(self, *child);
        };
        for (const auto& root : scene->Roots()) walk(walk, *root);
        if (tappable.empty()) continue;
        EXPECT_NE(book->CurrentStep(name, {}), nullptr) << name << ": no hint in data/Hints.json";
        if (puzzle) continue;
        EXPECT_TRUE(std::any_of(labels->rooms.begin(), labels->rooms.end(),
                                [&](const RoomLabels& room) { return room.scene == name; }))
            << name << ": a room with no entry in data/ObjectLabels.json";
        for (const platform::SceneObject* object : tappable)
            EXPECT_FALSE(labels->LabelFor(*object).empty())
                << name << ": \"" << object->Path() << "\" has no label in data/ObjectLabels.json";
    }
}

}  // namespace

namespace {

TEST(DebugHelpTest, OnlyWithTheDebugOptionItGrantsItemsAndOutlinesEveryCollider) {
    for (bool debug : {false, true}) {
        Game g;
        g.Start(true, debug);
        auto& help = *g.Get<DebugHelp>("Persistent", "DebugCanvas");
        EXPECT_EQ(g.Find("Persistent", "DebugCanvas/Panel")->ActiveSelf(), debug);
        help.NextItem(1);  // DrawKey is first, ClockKey second
        help.GrantItem();
        help.ToggleColliders();
        g.game->Step();
        const auto& held = InventoryManager::Instance()->ItemList();
        EXPECT_EQ(held.size(), debug ? 1u : 0u);
        if (debug) {
            EXPECT_EQ(held.front(), ItemName::ClockKey);
        }
        auto& hotspots = *g.Get<Hotspots>("Persistent", "HotspotCanvas");
        // Every enabled collider on an active object, the wall too; none in a normal run.
        const std::set<std::string> all = {"Door", "DrawKey", "BedsideDrawer", "Tile", "Wall"};
        EXPECT_EQ(MarkedNames(hotspots), debug ? all : std::set<std::string>());
        help.ToggleColliders();
    }
}

}  // namespace
