#include <gtest/gtest.h>

#include <algorithm>

#include "game/comfort/GameSettings.h"
#include "game/comfort/HintButton.h"
#include "game/comfort/Language.h"
#include "platform/ui/UiSystem.h"
#include "tests/game/comfort/ComfortFixture.h"

namespace {

using comforttest::Game;

// English for the fixture's label and hints; "二" is left out on purpose.
const char* English = R"({ "床头柜": "Bedside table", "一": "Look at the bed.",
  "提示 {0}/{1}：{2}": "Hint {0} of {1}: {2}" })";

// A start of the game as the app does it: the system's languages first.
void StartWith(Game& g, std::vector<std::string> system) {
    g.game.reset();
    g.game = std::make_unique<platform::HeadlessGame>(
        platform::HeadlessGame::Options{g.assets.Path(), g.data.Path(), 1.0 / 60});
    RegisterGameTypes(g.Engine().Types());
    g.Engine().Ui().Texts().SetSystemLanguages(std::move(system));
    g.Engine().LoadSceneNow("Persistent");
    g.Engine().SetActiveScene(g.Engine().LoadSceneNow("Bedroom"));
    g.game->Step(2);
}

TEST(Language, AFirstStartFollowsTheSystemThenTheSettingIsKept) {
    struct Case {
        const char* file;  // settings.json, or null for none
        std::vector<std::string> system;
        const char* language;
    } cases[] = {
        {nullptr, {}, "zh"},
        {nullptr, {"en-US", "zh-CN"}, "en"},
        {nullptr, {"zh-TW"}, "zh"},
        {nullptr, {"zh"}, "zh"},
        {nullptr, {"fr-FR", "zh-CN"}, "en"},
        {nullptr, {"zu-ZA"}, "en"},  // not Chinese, though it starts with a z
        // A file from before the setting: that player played in Chinese.
        {R"({ "musicVolume": 0.5 })", {"en-US"}, "zh"},
        {R"({ "language": "en" })", {"zh-CN"}, "en"},
        {R"({ "language": "zh" })", {"en-GB"}, "zh"},
    };
    for (const Case& c : cases) {
        Game g;
        g.assets.Write("lang/en.json", English);
        if (c.file) g.data.Write("SAVE/settings.json", c.file);
        StartWith(g, c.system);
        EXPECT_EQ(GameSettings::instance->Language(), c.language) << (c.file ? c.file : "none");
        EXPECT_EQ(g.Engine().Ui().Texts().Language(), c.language) << (c.file ? c.file : "none");
    }
}

TEST(Language, AnUnknownLanguageInTheFileGivesTheDefaultsAndOneLogLine) {
    for (const char* bad : {R"({ "language": "fr" })", R"({ "language": 1 })"}) {
        Game g;
        g.data.Write("SAVE/settings.json", bad);
        platform::LogCapture log;
        StartWith(g, {"en-US"});
        EXPECT_EQ(GameSettings::instance->Language(), "zh") << bad;
        EXPECT_EQ(std::count_if(log.Lines().begin(), log.Lines().end(),
                                [](const std::string& l) { return l.rfind("settings: ", 0) == 0; }),
                  1)
            << bad;
    }
}

// What a frame draws for the text `shown`: found, and in which font.
const platform::DrawCommand* Drawn(platform::Engine& engine, const std::string& shown,
                                   platform::DrawList& list) {
    list = engine.BuildDrawList();
    for (const auto& cmd : list)
        if (cmd.kind == platform::DrawCommand::Kind::Text && cmd.text == shown) return &cmd;
    return nullptr;
}

TEST(Language, SwitchingTranslatesWhatIsShownAtOnceAndBack) {
    Game g;
    g.assets.Write("lang/en.json", English);
    StartWith(g, {});
    GameSettings& settings = *GameSettings::instance.Get();
    auto& label = *g.Get<platform::Text>("Persistent", "LabelCanvas/Label/Text");
    g.Find("Persistent", "LabelCanvas/Label")->SetActive(true);
    label.SetText("床头柜");
    auto& hint = *g.Get<HintButton>("Persistent", "UICanvas/HintButton");
    hint.ShowHint();
    ASSERT_EQ(hint.Shown(), "提示 1/3：一");
    platform::DrawList list;
    const platform::DrawCommand* drawn = Drawn(g.Engine(), "床头柜", list);
    ASSERT_TRUE(drawn);
    EXPECT_FALSE(drawn->latinFont);

    settings.NextLanguage();
    EXPECT_EQ(settings.Language(), "en");
    EXPECT_NE(g.data.Read("SAVE/settings.json").find(R"("language": "en")"), std::string::npos);
    // The text a scene or the code holds is the Chinese; it is drawn translated.
    EXPECT_EQ(label.GetText(), "床头柜");
    drawn = Drawn(g.Engine(), "Bedside table", list);
    ASSERT_TRUE(drawn);
    EXPECT_TRUE(drawn->latinFont);
    // A text the table lacks is shown as written, with the font that has it.
    label.SetText("二");
    drawn = Drawn(g.Engine(), "二", list);
    ASSERT_TRUE(drawn);
    EXPECT_FALSE(drawn->latinFont);
    // The hint on screen is composed again in English in the next frame.
    g.game->Step();
    EXPECT_EQ(hint.Shown(), "Hint 1 of 3: Look at the bed.");

    settings.NextLanguage();
    g.game->Step();
    EXPECT_EQ(settings.Language(), "zh");
    EXPECT_EQ(hint.Shown(), "提示 1/3：一");
}

TEST(Language, ATableThatCannotBeReadLeavesTheChineseWithALogLine) {
    Game g;
    g.assets.Write("lang/en.json", "{ not json");
    StartWith(g, {});
    platform::LogCapture log;
    GameSettings::instance->SetLanguage("en");
    EXPECT_TRUE(log.Contains("language: lang/en.json cannot be read"));
    EXPECT_EQ(g.Engine().Ui().Texts().Translate("床头柜"), "床头柜");
}

TEST(Language, TextTableTranslatesByContextAndFillsTemplates) {
    platform::TextTable texts;
    EXPECT_EQ(texts.Translate("中"), "中");
    texts.Use("en", {{"中", "Normal"}, {"size|中", "Medium"}, {"{0}：{1}", "{0}: {1}"}}, true);
    EXPECT_EQ(texts.Translate("中"), "Normal");
    EXPECT_EQ(texts.Translate("中", "size"), "Medium");
    EXPECT_EQ(texts.Translate("中", "speed"), "Normal");  // no such context: the plain one
    EXPECT_EQ(texts.Format("{0}：{1}", {"Lin Xia", "Hello."}), "Lin Xia: Hello.");
    // An index past the arguments gives nothing; braces that are not an index stay.
    EXPECT_EQ(texts.Format("{1}{x}{}", {"a"}), "{x}{}");
    EXPECT_TRUE(texts.UsesLatinFont("Hint 1/3: ...!"));
    for (const char* cjk : {"三", "Go！", "「x」", "ア", "\xF0\xA0\x80\x80"})
        EXPECT_FALSE(texts.UsesLatinFont(cjk)) << cjk;
    EXPECT_FALSE(platform::HasCjk("café — “quoted” ×2"));
}

}  // namespace
