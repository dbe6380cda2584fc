// The typewriter dialogue: reading the file, speaker markers, typing, taps,
// the endings of the twelve conversations and their picture changes.
#include <gtest/gtest.h>

#include "game/story/Dialog01S01Start.h"
#include "game/story/Dialog04S02Start.h"
#include "game/story/DialogueText.h"
#include "tests/game/story/DialogueFixture.h"

namespace {

using dialoguetest::Bench;
using dialoguetest::StateLog;

// Steps until the line under way is complete (at most `frames`).
void Finish(Bench& b, int frames = 200) {
    auto* d = b.TalkObject().GetComponent<Dialogue<platform::Component>>();
    auto* i = b.TalkObject().GetComponent<Dialogue<Interactive>>();
    for (int k = 0; k < frames && !(d ? d->TextFinished() : i->TextFinished()); ++k) b.game->Step();
}

TEST(Dialogue, FourEntriesTwoSpeakersThenTheNextTapEnds) {
    Bench b("Dialog02Guide01", "A\n你好\nB\n再见");
    StateLog states;
    ASSERT_TRUE(b.StartAlone()) << b.Log();
    // The first line a new component shows comes whole, with its sound, at once.
    EXPECT_EQ(b.Line(), "你好");
    EXPECT_EQ(b.Portrait(), "images/a.svg");
    EXPECT_EQ(b.Speaker(), "甲");
    EXPECT_EQ(b.Sounds(), 1u);
    EXPECT_TRUE(b.MarkShown());
    EXPECT_EQ(states.states, std::vector<std::string>{"Pause"});
    b.game->Step(2);
    b.Tap();
    EXPECT_EQ(b.Portrait(), "images/b.svg");
    EXPECT_EQ(b.Speaker(), "乙");
    EXPECT_FALSE(b.MarkShown());  // typing
    Finish(b);
    EXPECT_EQ(b.Line(), "再见");
    EXPECT_EQ(b.Index(), 4);
    EXPECT_EQ(b.Sounds(), 2u);
    EXPECT_TRUE(b.Running());
    b.Tap();
    EXPECT_FALSE(b.Running());
    EXPECT_FALSE(b.PanelShown());
    EXPECT_EQ(b.Sounds(), 2u);
}

// Every frame's label text after the tap that starts the second line, folded
// into runs: (text, frames shown), up to the frame the line completes.
std::vector<std::pair<std::string, int>> TypedRuns(const std::string& line, float speed) {
    Bench b("Dialog02Guide01", "起\n" + line + "\n止", speed);
    if (!b.StartAlone()) {
        ADD_FAILURE() << b.Log();
        return {};
    }
    b.game->Step();
    const std::size_t soundsBefore = b.Sounds();
    b.Down();
    std::vector<std::pair<std::string, int>> runs;
    auto* d = b.TalkObject().GetComponent<Dialogue<platform::Component>>();
    for (int k = 0; k < 100; ++k) {
        if (runs.empty() || runs.back().first != b.Line())
            runs.push_back({b.Line(), 1});
        else
            ++runs.back().second;
        if (d->TextFinished()) break;
        EXPECT_EQ(b.Sounds(), soundsBefore) << "no sound while typing";
        b.game->Step();
    }
    EXPECT_EQ(b.Sounds(), soundsBefore + 1) << "one sound per line";
    return runs;
}

TEST(Dialogue, ALineIsTypedInWholeCharactersEachHeldTextSpeedThenComesWhole) {
    struct Case {
        std::string line;
        float speed;
        std::vector<std::pair<std::string, int>> runs;  // the last is the completed line
    };
    // Frames are 0.125 s: a speed of 0.25 holds each character two frames.
    const std::vector<Case> cases = {
        {"一二三", 0.25f, {{"一", 2}, {"一二", 2}, {"一二三", 1}}},
        {"a\U0001F600b", 0.25f, {{"a", 2}, {"a\U0001F600", 2}, {"a\U0001F600b", 1}}},
        {"xe\u0301y", 0.25f, {{"x", 2}, {"xe\u0301", 2}, {"xe\u0301y", 1}}},
        {"a\U0001F600",
         0.25f,
         {{"a", 2}, {"a\U0001F600", 1}}},             // the pair comes with the completion
        {"一二\r", 0.25f, {{"一", 2}, {"一二", 3}}},  // the carriage return is not drawn
        {"一二三", 0.0f, {{"一", 1}, {"一二", 1}, {"一二三", 1}}},  // one character a frame
        {"一二三", -1.0f, {{"一", 1}, {"一二", 1}, {"一二三", 1}}},
        {"一", 0.25f, {{"一", 1}}},
        {"", 0.25f, {{"", 1}}},  // an empty entry is an empty panel with its sound
    };
    for (const Case& c : cases)
        EXPECT_EQ(TypedRuns(c.line, c.speed), c.runs) << c.line << " speed " << c.speed;
}

TEST(Dialogue, ATapWhileTypingBringsTheRestAfterTheWaitUnderWayOnce) {
    Bench b("Dialog02Guide01", "起\n一二三四五\n止", 0.5f);  // four frames per character
    ASSERT_TRUE(b.StartAlone()) << b.Log();
    b.game->Step();
    b.Down();  // starts the line: "一", waiting
    ASSERT_EQ(b.Line(), "一");
    b.Down();  // cuts it short; the wait under way still runs
    EXPECT_EQ(b.Line(), "一");
    b.Down();  // a second tap in the same wait changes nothing
    EXPECT_EQ(b.Line(), "一");
    EXPECT_EQ(b.Sounds(), 1u);
    b.game->Step(2);
    EXPECT_EQ(b.Line(), "一二三四五");
    EXPECT_EQ(b.Sounds(), 2u);
    EXPECT_TRUE(b.MarkShown());
    b.game->Step(5);
    EXPECT_EQ(b.Sounds(), 2u);
    b.Down();  // after the completion: the next line
    EXPECT_EQ(b.Line(), "止");
    EXPECT_EQ(b.Index(), 3);
}

TEST(Dialogue, MarkersAreExactAcceptedLettersOnLinesOfTheirOwn) {
    struct Shown {
        std::string line, portrait;
    };
    struct Case {
        std::string type, file;
        std::vector<std::pair<std::string, std::string>> lines;  // (label, portrait) per tap
        std::size_t sounds;
    };
    const std::string ab = "Dialog02Guide01", abc = "Dialog01S01Start";
    const std::string a = "images/a.svg", bb = "images/b.svg", c = "images/c.svg", none = "-";
    const std::vector<Case> cases = {
        {ab, " \tA \t\n你好", {{"你好", a}}, 1},
        {ab, "\u3000B\u3000\n你好", {{"你好", bb}}, 1},
        {ab, "a\n你好", {{"a", none}, {"你好", none}}, 2},
        {ab, "A:\n你好", {{"A:", none}, {"你好", none}}, 2},
        {ab, "AB\n你好", {{"AB", none}, {"你好", none}}, 2},
        {ab, "C\n你好", {{"C", none}, {"你好", none}}, 2},
        {abc, "C\n你好", {{"你好", c}}, 1},
        {abc, "D\n你好", {{"D", none}, {"你好", none}}, 2},
        {ab, "A\nB\n你好", {{"B", a}, {"你好", a}}, 2},  // a marker after a marker is text
        {ab, "A\r\n你好\r\nB\r\n再见", {{"你好", a}, {"再见", bb}}, 2},
        {ab,
         "\xEF\xBB\xBF"
         "A\n你好",
         {{"你好", a}},
         1},
        {ab, "你好\n", {{"你好", none}, {"", none}}, 2},  // the empty last entry is a line
        {ab, "你好\nB", {{"你好", none}, {"", bb}}, 1},   // a marker last: no line, no sound
        {ab, "", {{"", none}}, 1},
    };
    for (const Case& k : cases) {
        Bench b(k.type, k.file, 0.0f, k.type == abc ? R"(, "headNPC2": "images/c.svg")" : "");
        ASSERT_TRUE(b.StartAlone()) << b.Log();
        std::vector<std::pair<std::string, std::string>> seen;
        for (int taps = 0; taps < 10 && b.Running(); ++taps) {
            Finish(b);
            seen.push_back({b.Line(), b.Portrait()});
            b.Tap();
        }
        EXPECT_EQ(seen, k.lines) << k.type << " " << k.file;
        EXPECT_FALSE(b.Running()) << k.file;
        EXPECT_EQ(b.Sounds(), k.sounds) << k.file;
    }
}

TEST(Dialogue, EachConversationEndsItsOwnWay) {
    struct Case {
        std::string type;
        bool pausesOnStart;
        std::vector<std::string> startSounds;  // besides the line's own
        std::vector<std::string> endStates;
        std::string scene;  // where the game is once the transition is over
        std::string music;  // started by the ending ("" none)
        bool endSound;      // sound_Trans at the end
        bool interactive, destroyed;
    };
    const std::string s1 = "bgm_scene01bedroom", s2 = "bgm_scene02core", s3 = "bgm_scene03expi";
    const std::vector<Case> cases = {
        {"Dialog01S01Start", false, {}, {"GamePlay"}, "Bedroom", s1, false, false, false},
        {"Dialog02Guide01", true, {}, {}, "Opening", "", false, false, false},
        {"Dialog03S01end", true, {}, {"GamePlay"}, "Flower_mainCopy", s2, true, false, false},
        {"Dialog04S02Start", true, {}, {"GamePlay"}, "Flower_main", s2, false, true, true},
        {"Dialog05S02Mid", false, {}, {"GamePlay"}, "Lab_MainTalk", s3, false, false, false},
        {"Dialog06S02End", false, {}, {"GamePlay"}, "Flower_main", s1, false, false, false},
        {"Dialog07S03Start", true, {}, {"GamePlay"}, "Lab_Main", s3, false, true, false},
        {"Dialog08S03Mid01", true, {}, {"GamePlay"}, "Lab_Main", s3, false, true, false},
        {"Dialog09S03Mid02Hide",
         true,
         {},
         {"GamePlay"},
         "Lab_SuitHideMemory",
         "",
         false,
         true,
         false},
        {"Dialog10S03Mid03Hide", true, {}, {"GamePlay"}, "Lab_Main", s3, false, true, false},
        {"Dialog11S03End01",
         true,
         {"sound_Trans", "bgm_scene04search"},
         {"GamePlay"},
         "Lab_CG2",
         "",
         false,
         true,
         false},
        {"Dialog12S03End02", true, {}, {"GamePlay"}, "Lab_CG3", "", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Bench b(c.type, "A\n你好", 0.0f);
        StateLog states;
        b.StartInGame();
        ASSERT_EQ(b.Engine().ActiveScene()->Name(), "Opening");
        // The new game raised GamePlay; the dialogue's own start follows.
        std::vector<std::string> expectStart = {"GamePlay"};
        if (c.pausesOnStart) expectStart.push_back("Pause");
        EXPECT_EQ(states.states, expectStart);
        for (const auto& sound : c.startSounds)
            EXPECT_EQ(b.game->Audio().Count(sound), 1u) << sound;
        platform::Ref<platform::SceneObject> talk(&b.TalkObject());
        platform::Ref<platform::Component> component(&b.Component());
        auto* interactive = b.TalkObject().GetComponent<Interactive>();
        EXPECT_EQ(interactive != nullptr, c.interactive);
        states.states.clear();
        b.game->Audio().Clear();

        b.game->PointerDown({960, 300});
        b.game->Step();  // the ending tap
        EXPECT_EQ(states.states, c.endStates);
        // Hidden, or gone at the end of the frame for the one that destroys itself.
        EXPECT_EQ(!talk, c.destroyed);
        if (talk) {
            EXPECT_FALSE(talk->ActiveSelf());
        }
        EXPECT_FALSE(b.PanelShown());
        if (interactive && component) {
            EXPECT_TRUE(interactive->isDone);
        }
        EXPECT_EQ(b.game->Audio().Count("sound_Trans"), c.endSound ? 1u : 0u);
        EXPECT_EQ(b.game->Audio().Count("Music/BGM/"), c.music.empty() ? 0u : 1u);
        if (!c.music.empty()) {
            EXPECT_EQ(b.game->Audio().Count(c.music), 1u);
        }
        b.game->PointerUp({960, 300});
        b.Settle();
        EXPECT_EQ(b.Engine().ActiveScene()->Name(), c.scene);
        if (c.endStates.empty()) {
            // Still paused: a transition asked for now is refused.
            TransitionManager::Instance()->Transition("Opening", "Bedroom");
            b.Settle();
            EXPECT_EQ(b.Engine().ActiveScene()->Name(), "Opening");
        }
    }
}

TEST(Dialogue, PictureRulesOf01And11And12) {
    struct Case {
        std::string type;
        int entries;
        std::vector<int> changeAt;  // index at which each new picture appears
        std::string fields;
    };
    const std::string one = R"(, "render": "Picture", "newsprite": "images/new.svg")";
    const std::vector<Case> cases = {
        {"Dialog01S01Start", 6, {3}, one},
        {"Dialog11S03End01", 10, {8}, one},
        {"Dialog12S03End02", 70, {61, 67}, one + R"(, "newsprite2": "images/new2.svg")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        std::string file;
        for (int i = 0; i < c.entries; ++i) file += (i ? "\n" : "") + std::to_string(i);
        Bench b(c.type, file, 0.0f, c.fields);
        ASSERT_TRUE(b.StartAlone()) << b.Log();
        std::vector<std::string> pictures = {"images/new.svg", "images/new2.svg"};
        std::vector<std::pair<int, std::string>> seen;  // (index, picture) at each change
        std::string last = b.Picture();
        auto look = [&] {
            if (b.Picture() == last) return;
            last = b.Picture();
            seen.push_back({b.Index(), last});
        };
        while (b.Running()) {
            // Let the line complete; without a tap the picture changes only for 11 and 12.
            for (int k = 0; k < 5; ++k) {
                b.game->Step();
                look();
            }
            b.game->PointerDown({960, 300});
            b.game->Step();
            look();
            b.game->PointerUp({960, 300});
        }
        std::vector<std::pair<int, std::string>> expected;
        for (std::size_t i = 0; i < c.changeAt.size(); ++i)
            expected.push_back({c.changeAt[i], pictures[i]});
        EXPECT_EQ(seen, expected);
    }
}

TEST(Dialogue, Dialog01ChangesItsPictureOnlyInATapFrame) {
    Bench b("Dialog01S01Start", "0\n11\n22\n33\n44", 0.0f,
            R"(, "render": "Picture", "newsprite": "images/new.svg")");
    ASSERT_TRUE(b.StartAlone()) << b.Log();
    for (int i = 0; i < 2; ++i) {
        b.Down();
        Finish(b);
    }
    b.game->Step(5);
    ASSERT_EQ(b.Index(), 3);
    EXPECT_EQ(b.Picture(), "images/old.svg");  // index 3 reached without a tap
    b.Down();
    EXPECT_EQ(b.Picture(), "images/new.svg");
}

TEST(Dialogue, Dialog04HidesItsLogicAfterALoadOnceDone) {
    for (bool done : {false, true}) {
        Bench b(
            "Dialog04S02Start", "你好", 0.0f,
            std::string(R"(, "DialogueLogic": "Logic", "isDone": )") + (done ? "true" : "false"));
        ASSERT_TRUE(b.StartAlone()) << b.Log();
        EventHandler::CallAfterSceneLoadedEvent();
        EXPECT_EQ(b.Find("Logic")->ActiveSelf(), !done) << "done " << done;
        // Once hidden it no longer listens.
        b.TalkObject().SetActive(false);
        b.Find("Logic")->SetActive(true);
        b.Get<Dialog04S02Start>("Talk").isDone = true;
        EventHandler::CallAfterSceneLoadedEvent();
        EXPECT_TRUE(b.Find("Logic")->ActiveSelf());
    }
}

TEST(Dialogue, ReactivatingStartsTheFileAgain) {
    Bench b("Dialog02Guide01", "A\n一\nB\n二", 0.0f);
    ASSERT_TRUE(b.StartAlone()) << b.Log();
    b.Tap();
    Finish(b);
    ASSERT_EQ(b.Line(), "二");
    b.TalkObject().SetActive(false);
    b.TalkObject().SetActive(true);
    Finish(b);
    EXPECT_EQ(b.Line(), "一");
    EXPECT_EQ(b.Portrait(), "images/a.svg");
    EXPECT_EQ(b.Index(), 2);
}

TEST(Dialogue, HidingARunningTalkHidesThePanelItShowed) {
    Bench b("Dialog05S02Mid", "一\n二", 0.0f);
    ASSERT_TRUE(b.StartAlone()) << b.Log();
    ASSERT_TRUE(b.PanelShown());
    b.TalkObject().SetActive(false);
    EXPECT_FALSE(b.PanelShown());
}

TEST(DialogueText, SplitsAtLineFeedsOnlyAndCountsUtf16Units) {
    EXPECT_EQ(DialogueText::SplitEntries("a\r\n\nb\n"),
              (std::vector<std::string>{"a\r", "", "b", ""}));
    EXPECT_EQ(DialogueText::SplitEntries(""), std::vector<std::string>{""});
    // Units are UTF-16's: the last unit comes with the completion, and a character
    // of two units is never cut (a bad byte counts one).
    EXPECT_EQ(DialogueText::TypingSteps("a一\U0001F600"), (std::vector<std::size_t>{1, 4}));
    EXPECT_EQ(DialogueText::TypingSteps("a\U0001F600b"), (std::vector<std::size_t>{1, 5}));
    EXPECT_EQ(DialogueText::TypingSteps("\xFF\xFEx"), (std::vector<std::size_t>{1, 2}));
    // A bad byte never makes a step longer than the text.
    for (std::size_t step : DialogueText::TypingSteps("a\xE4\xB8")) EXPECT_LE(step, 3u);
}

}  // namespace
