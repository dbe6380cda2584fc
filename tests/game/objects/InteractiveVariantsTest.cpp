// The opening objects (ObjectChange, ObjectInSurOpen) and the four-flower
// picture (Changepic): at once, after the reload, and on later loads.
#include <gtest/gtest.h>

#include "game/objects/Changepic.h"
#include "game/objects/ObjectChange.h"
#include "platform/world/SpriteRenderer.h"
#include "tests/game/inventory/InventoryFixture.h"

namespace {

using invtest::Game;

// An opening object of `type` at (800, 300) that the clock key opens. Its
// first child is the reveal; `onfinish` shows the object "Lamp".
std::string Opener(const std::string& type, const std::string& extra) {
    return R"({ "name": "Cabinet", "tag": "Interactive", "position": [800, 300], "components": [
        { "type": "SpriteRenderer", "sprite": "images/shut.svg" },
        { "type": "BoxCollider2D", "size": [120, 120] },
        { "type": ")" +
           type + R"(", "requireItem": "ClockKey", "openSprite": "images/opened.svg",
          "onfinish": [ { "object": "Lamp", "component": "SceneObject", "method": "SetActive", "arg": true } ])" +
           extra + R"( } ],
      "children": [ { "name": "Reveal" } ] },
      { "name": "Lamp", "active": false })";
}

void UseHeld(Game& g, ItemName item, platform::Vector2 at) {
    g.Inventory().AddItem(item);
    g.TapAndSettle(invtest::SlotAt);
    g.game->Tap(at);
}

TEST(OpeningObjects, OpenWithTheirItemAndShowItOnEveryLoadOnlyObjectChangePassesItsGame) {
    struct Case {
        std::string type;
        std::string extra;
        std::vector<std::string> passes;  // per load while done
    };
    const std::vector<Case> cases = {
        {"ObjectChange",
         R"(, "gameData": "data/GameRealKey_Test.json", "useSound": "Music/SE/sound_TurningKey")",
         {"pass Flower_main"}},
        {"ObjectInSurOpen", R"(, "useSound": "Music/SE/sound_TurningKey")", {}},
    };
    for (const Case& c : cases) {
        Game g;
        g.Rooms(Opener(c.type, c.extra), "");
        g.StartInBedroom();
        // Not yet opened: the reveal is hidden after the load.
        EXPECT_FALSE(g.Find("Cabinet/Reveal")->ActiveSelf()) << c.type;

        invtest::BusLog bus;
        UseHeld(g, ItemName::ClockKey, {800, 300});
        // At once: the open picture, the reveal, no more taps.
        EXPECT_EQ(g.Get<platform::SpriteRenderer>("Cabinet")->sprite->path, "images/opened.svg")
            << c.type;
        EXPECT_TRUE(g.Find("Cabinet/Reveal")->ActiveSelf()) << c.type;
        EXPECT_FALSE(g.Get<platform::BoxCollider2D>("Cabinet")->enabled) << c.type;
        EXPECT_TRUE(bus.Starting("pass").empty()) << c.type;
        EXPECT_FALSE(g.Find("Lamp")->ActiveSelf()) << c.type;
        EXPECT_EQ(g.Sounds("sound_TurningKey"), 1u) << c.type;

        // The game is passed before onfinish runs: the lamp is still off then.
        struct PassWatch {
            Game* g;
            std::vector<bool> lampAtPass;
            void OnGamePassEvent(const std::optional<std::string>&) {
                lampAtPass.push_back(g->Find("Lamp")->ActiveSelf());
            }
        } watch{&g, {}};
        EventHandler::GamePassEvent.Subscribe(&watch, &PassWatch::OnGamePassEvent);
        for (int load = 0; load < 2; ++load) {  // the reload after the use, then a return
            if (load == 1) {
                g.Travel("Flower_main");
                g.Travel("Bedroom");
            } else {
                g.Settle();
            }
            const std::string what = c.type + " load " + std::to_string(load);
            EXPECT_EQ(g.Get<platform::SpriteRenderer>("Cabinet")->sprite->path, "images/opened.svg")
                << what;
            EXPECT_FALSE(g.Get<platform::BoxCollider2D>("Cabinet")->enabled) << what;
            EXPECT_TRUE(g.Find("Cabinet/Reveal")->ActiveSelf()) << what;
            EXPECT_TRUE(g.Find("Lamp")->ActiveSelf()) << what;
            EXPECT_EQ(bus.Starting("pass"), c.passes) << what;
            EXPECT_EQ(watch.lampAtPass, std::vector<bool>(c.passes.size(), false)) << what;
            // The use's sound was the live use's alone: no load plays it again.
            EXPECT_EQ(g.Sounds("sound_TurningKey"), 1u) << what;
            bus.lines.clear();
            watch.lampAtPass.clear();
        }
        EventHandler::GamePassEvent.Unsubscribe(&watch, &PassWatch::OnGamePassEvent);
    }
}

TEST(OpeningObjects, AnObjectChangeWithoutGameDataOpensPassesNoGameAndTheLoaderWarns) {
    Game g;
    g.Rooms(Opener("ObjectChange", ""), "");
    platform::LogCapture log;
    g.StartInBedroom();
    EXPECT_TRUE(log.Contains(
        "Scene warning: scenes/Bedroom.scene.json: object \"Cabinet\": ObjectChange: no gameData"));
    invtest::BusLog bus;
    UseHeld(g, ItemName::ClockKey, {800, 300});
    g.Settle();
    EXPECT_EQ(g.Get<platform::SpriteRenderer>("Cabinet")->sprite->path, "images/opened.svg");
    EXPECT_TRUE(g.Find("Lamp")->ActiveSelf());
    EXPECT_TRUE(bus.Starting("pass").empty());
}

// The vase of the flower room: four flowers, each with its picture; the
// purple one is right. Its first child is the reward.
std::string Vase() {
    return R"({ "name": "Vase", "tag": "Interactive", "position": [800, 300], "components": [
        { "type": "SpriteRenderer", "sprite": "images/vase_empty.svg" },
        { "type": "BoxCollider2D", "size": [120, 120] },
        { "type": "Changepic",
          "Sprite1": "images/vase_red.svg", "Sprite2": "images/vase_blue.svg",
          "Sprite3": "images/vase_purple.svg", "Sprite4": "images/vase_white.svg",
          "Spriteright": "images/vase_purple.svg",
          "requireItem01": "Redflower", "requireItem02": "Blueflower",
          "requireItem03": "Purpleflower", "requireItem04": "Whiteflower" } ],
      "children": [ { "name": "Reward" } ] })";
}

TEST(Changepic, TheRightFlowerAWrongFlowerAndOneItDoesNotTake) {
    struct Case {
        ItemName flower;
        std::string pictureAtOnce;
        bool usedUp;
        std::string pictureAfterReload;
        bool rightAfterReload;  // collider off, reward shown
    };
    const std::vector<Case> cases = {
        {ItemName::Purpleflower, "images/vase_purple.svg", true, "images/vase_purple.svg", true},
        {ItemName::Redflower, "images/vase_red.svg", true, "images/vase_empty.svg", false},
        {ItemName::DrawKey, "images/vase_empty.svg", false, "images/vase_empty.svg", false},
    };
    for (const Case& c : cases) {
        const std::string what = invtest::Name(c.flower);
        Game g;
        g.Rooms(Vase(), "");
        g.StartInBedroom();
        EXPECT_FALSE(g.Find("Vase/Reward")->ActiveSelf()) << what;
        platform::LogCapture log;
        g.game->Audio().Clear();
        UseHeld(g, c.flower, {800, 300});
        EXPECT_EQ(g.Get<platform::SpriteRenderer>("Vase")->sprite->path, c.pictureAtOnce) << what;
        EXPECT_EQ(g.Get<Changepic>("Vase")->currentSprite->path, c.pictureAtOnce) << what;
        EXPECT_EQ(g.Inventory().ItemList().empty(), c.usedUp) << what;
        EXPECT_EQ(g.Cursor().HoldItem(), !c.usedUp) << what;
        EXPECT_EQ(g.Sounds("sound_Click"), 1u)
            << what;  // the tap on the vase; the slot's is a UI tap
        const bool right = c.flower == ItemName::Purpleflower;
        EXPECT_EQ(log.Contains("花对了"), right) << what;
        EXPECT_EQ(g.Find("Vase/Reward")->ActiveSelf(), right) << what;
        if (c.usedUp) {
            // The identifier's name, then the picture.
            auto at = std::find(log.Lines().begin(), log.Lines().end(), what);
            ASSERT_NE(at, log.Lines().end()) << what;
            EXPECT_EQ(*(at + 1), c.pictureAtOnce) << what;
            EXPECT_FALSE(g.Get<platform::BoxCollider2D>("Vase")->enabled) << what;
        }

        g.Settle();
        EXPECT_EQ(g.Get<platform::SpriteRenderer>("Vase")->sprite->path, c.pictureAfterReload)
            << what;
        EXPECT_EQ(g.Get<platform::BoxCollider2D>("Vase")->enabled, !c.rightAfterReload) << what;
        EXPECT_EQ(g.Find("Vase/Reward")->ActiveSelf(), c.rightAfterReload) << what;
        EXPECT_EQ(g.Get<Changepic>("Vase")->isDone, c.rightAfterReload) << what;
        if (c.usedUp) {
            EXPECT_FALSE(g.Objects().ItemAvailable().at(c.flower)) << what;
        }
    }
}

}  // namespace
