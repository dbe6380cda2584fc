#include <gtest/gtest.h>

#include "game/comfort/DialogueLog.h"
#include "game/comfort/Language.h"
#include "platform/ui/UiSystem.h"
#include "tests/game/story/DialogueFixture.h"

namespace {

using dialoguetest::Bench;

// A switch of language during a conversation: the lines come from the other
// file from then on and the line under way starts again, once in the 记录.
TEST(DialogueLanguage, TheLineUnderWayStartsAgainInTheNewLanguage) {
    Bench b("Dialog02Guide01", "A\n一\nB\n二\n三", 0.0f);
    b.assets.Write("dialogue/en/talk.txt", "A\nOne\nB\nTwo\nThree");
    b.assets.Write("lang/en.json", R"({ "乙": "Yi", "{0}：{1}": "{0}: {1}" })");
    ASSERT_TRUE(b.StartAlone());
    b.game->Step(2);
    b.Tap();
    b.game->Step(3);
    ASSERT_EQ(b.Line(), "二");
    ASSERT_EQ(dialoguelog::Lines().size(), 2u);

    language::Use(b.Engine(), "en");
    b.game->Step(3);
    EXPECT_EQ(b.Line(), "Two");
    EXPECT_EQ(b.Speaker(), "乙");  // the name is drawn translated
    EXPECT_EQ(dialoguelog::Lines(), (std::vector<std::string>{"甲：一", "Yi: Two"}));
    b.Tap();
    b.game->Step(3);
    EXPECT_EQ(b.Line(), "Three");

    // Mid-line (typed slowly) too: back to Chinese, the same line whole.
    language::Use(b.Engine(), "zh");
    b.game->Step(3);
    EXPECT_EQ(b.Line(), "三");
    EXPECT_EQ(dialoguelog::Lines().back(), "乙：三");
    EXPECT_EQ(dialoguelog::Lines().size(), 3u);
}

TEST(DialogueLanguage, WithoutItsEnglishFileATalkStaysChinese) {
    Bench b("Dialog02Guide01", "A\n一\nB\n二", 0.0f);
    b.assets.Write("lang/en.json", "{}");
    ASSERT_TRUE(b.StartAlone());
    b.game->Step(2);
    language::Use(b.Engine(), "en");
    b.game->Step(3);
    EXPECT_EQ(b.Line(), "一");
}

}  // namespace
