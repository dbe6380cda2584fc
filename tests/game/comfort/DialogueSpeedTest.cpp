#include <gtest/gtest.h>

#include "game/comfort/GameSettings.h"
#include "tests/game/story/DialogueFixture.h"

namespace {

using dialoguetest::Bench;

// The settings object in a scene of its own, loaded before the talk's room.
void AddSettings(Bench& b, TextSpeed speed) {
    b.assets.Write(
        "scenes/Settings.scene.json",
        R"({ "objects": [ { "name": "S", "components": [ { "type": "GameSettings" } ] } ] })");
    b.Engine().LoadSceneNow("Settings");
    GameSettings::instance.Get()->SetTextSpeed(speed);
}

// The second line shown whole at the tap that asks for it, with its one sound.
void ExpectWholeLineAtOnce(TextSpeed speed, bool lessMotion) {
    const std::string line = "一二三四五六七八九十";
    Bench b("Dialog02Guide01", "起\n" + line, 0.25f);
    AddSettings(b, speed);
    GameSettings::instance.Get()->SetLessMotion(lessMotion);
    ASSERT_TRUE(b.StartAlone());
    b.game->Step();
    const std::size_t before = b.Sounds();
    b.Down();
    EXPECT_EQ(b.Line(), line);
    EXPECT_TRUE(b.MarkShown());
    EXPECT_EQ(b.Sounds(), before + 1);
}

TEST(DialogueSpeed, ThePlayersSpeedScalesTypingAndInstantShowsTheWholeLineWithOneSound) {
    const std::string line = "一二三四五六七八九十";
    std::size_t previous = 0;
    for (TextSpeed speed : {TextSpeed::Slow, TextSpeed::Normal, TextSpeed::Fast}) {
        // The first line comes whole: the second is the typed one.
        Bench b("Dialog02Guide01", "起\n" + line, 0.25f);
        AddSettings(b, speed);
        ASSERT_TRUE(b.StartAlone());
        b.game->Step();
        b.Down();
        b.game->RunFor(1.0);
        const std::size_t shown = b.Line().size();
        EXPECT_GT(shown, previous) << static_cast<int>(speed);
        EXPECT_LT(shown, line.size()) << static_cast<int>(speed);
        previous = shown;
    }
    ExpectWholeLineAtOnce(TextSpeed::Instant, false);
}

// Less motion types nothing, whatever the speed: each line comes whole, with its one sound.
TEST(DialogueSpeed, LessMotionShowsEachLineWhole) {
    ExpectWholeLineAtOnce(TextSpeed::Slow, true);
}

TEST(DialogueSpeed, HoldingThePanelFinishesTheTalkLineByLineToItsEnd) {
    Bench b("Dialog01S01Start", "A\n第一句话\nB\n第二句话\nA\n第三句话\n第四句话", 0.25f);
    ASSERT_TRUE(b.StartAlone());
    b.game->Step();
    b.game->PointerDown({960, 300});
    b.game->RunFor(0.375);
    EXPECT_TRUE(b.Running());  // not yet a long press
    EXPECT_NE(b.Line(), "第四句话");
    b.game->RunFor(0.25);
    b.game->PointerUp({960, 300});
    b.game->Step(8);
    EXPECT_FALSE(b.Running()) << b.Log();
    EXPECT_FALSE(b.PanelShown());
    EXPECT_EQ(b.Line(), "第四句话");
    EXPECT_EQ(b.Sounds(), 4u);  // every line was shown, each with its one sound
}

}  // namespace
