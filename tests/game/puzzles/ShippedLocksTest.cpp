// The game's own four code locks, tapped as the player taps them: the places
// of each code, a wrong entry that is said, and a lock that opens once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Text.h"
#include "tests/support/Game.h"

namespace {

// The order of the codes matters: the first gives the number of places and the wrong entry, all
// are entered in turn to open the lock, and the last is tried again once it is open.
struct ShippedLock {
    const char* scene;
    std::vector<std::string> codes;
};

TEST(ShippedLocks, EachShowsItsPlacesSaysAWrongEntryAndOpensOnce) {
    const ShippedLock locks[] = {{"Bedroom_Clock", {"0715", "1204"}},
                                 {"Lab_Glass", {"528"}},
                                 {"Lab_Snake", {"5678"}},
                                 {"Lab_Suit", {"0316"}}};
    for (const ShippedLock& lock : locks) {
        SCOPED_TRACE(lock.scene);
        testsupport::Game g("locks", testsupport::Game::Assets::Real);
        ASSERT_TRUE(g.Boot());
        platform::Engine& engine = g.Engine();
        platform::HeadlessGame& game = *g.game;
        engine.UnloadSceneAsync("Menu");  // its buttons would take the taps
        game.Step(2);
        platform::Scene* room = engine.LoadSceneNow(lock.scene);
        ASSERT_TRUE(room);
        engine.SetActiveScene(room);
        game.Step(2);
        // A missing label gives a text no expectation matches, so the check fails instead of
        // dereferencing null.
        auto label = [&](const std::string& name) -> std::string {
            platform::SceneObject* object = room->Find("Labels/" + name);
            return object ? object->GetComponent<platform::Text>()->GetText() : "(no label)";
        };
        // Each character names its button: '0' taps Keypad/Button0.
        auto enter = [&](const std::string& code) {
            for (char digit : code) {
                const auto at = room->Find(std::string("Keypad/Button") + digit)->Position();
                game.Tap({at.x, at.y});
            }
        };
        EXPECT_EQ(label("Prompt"), "密码：");
        std::string places;
        // One underscore per digit, parted by spaces: "528" gives "_ _ _".
        for (std::size_t i = 0; i < lock.codes.front().size(); ++i) places += i ? " _" : "_";
        EXPECT_EQ(label("Places"), places);

        std::string wrong = lock.codes.front();
        // Only the first digit changes, so the entry keeps its full length: "0715" becomes "1715".
        // A 9 goes down to 8, since one more would be no digit and name no button.
        wrong[0] = wrong[0] == '9' ? '8' : static_cast<char>(wrong[0] + 1);
        game.Audio().Clear();
        enter(wrong);
        EXPECT_EQ(game.Audio().Count("sound_wrongcode"), 1u);
        EXPECT_EQ(label("Screen"), "错误");
        EXPECT_EQ(label("Prompt"), "密码：");

        // Starts again at the first code, so this also shows that the wrong entry left no digits
        // behind.
        for (const std::string& code : lock.codes) enter(code);
        EXPECT_EQ(label("Screen"), "正确 Opened!");
        EXPECT_TRUE(room->Find("Opened")->ActiveSelf());
        // Drops the sounds of opening, so the empty list below speaks for the extra presses alone.
        game.Audio().Clear();
        enter(lock.codes.back());  // opened: the keypad takes no more presses
        EXPECT_EQ(game.Audio().Calls(), std::vector<std::string>{});
        EXPECT_EQ(label("Screen"), "正确 Opened!");
    }
}

}  // namespace
