#include "game/core/Singleton.h"

#include <gtest/gtest.h>

#include "game/flow/TransitionManager.h"
#include "tests/game/flow/SpineFixture.h"

namespace {

// A component beside a manager: it goes with a duplicate's object.
class Companion : public platform::Component {};

TEST(Singleton, NoInstanceBeforeTheFirstIsCreated) {
    spine::Game g;
    g.Start(R"({ "objects": [] })");
    EXPECT_EQ(TransitionManager::Instance(), nullptr);
    EXPECT_FALSE(TransitionManager::IsInitialized());
}

TEST(Singleton, ADuplicateDestroysItsWholeObjectAndTheFirstStays) {
    spine::Game g;
    g.Start(
        R"({ "objects": [ { "name": "First", "components": [ { "type": "TransitionManager", "startScene": "Bedroom" } ] } ] })");
    TransitionManager* first = TransitionManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(&first->Object(), g.Engine().GetScene("Persistent")->Find("First"));

    platform::Scene& other = g.Engine().CreateScene("Other");
    platform::SceneObject& second = other.AddRoot("Second");
    platform::Ref<Companion> companion(&second.AddComponent<Companion>());
    second.AddComponent<TransitionManager>();
    EXPECT_EQ(TransitionManager::Instance(), first);
    EXPECT_TRUE(second.DestroyRequested());
    EXPECT_TRUE(companion);  // destruction waits for the end of the frame
    g.game->Step();
    EXPECT_EQ(other.Find("Second"), nullptr);
    EXPECT_FALSE(companion);
    // The duplicate's destruction left the registration alone.
    EXPECT_EQ(TransitionManager::Instance(), first);
    EXPECT_TRUE(TransitionManager::IsInitialized());
}

TEST(Singleton, AfterTheRegisteredOneIsDestroyedANewOneRegisters) {
    spine::Game g;
    g.Start(
        R"({ "objects": [ { "name": "First", "components": [ { "type": "TransitionManager", "startScene": "Bedroom" } ] } ] })");
    g.Engine().GetScene("Persistent")->Find("First")->Destroy();
    g.game->Step();
    EXPECT_FALSE(TransitionManager::IsInitialized());
    EXPECT_EQ(TransitionManager::Instance(), nullptr);

    platform::Scene& other = g.Engine().CreateScene("Other");
    auto& replacement = other.AddRoot("Replacement").AddComponent<TransitionManager>();
    EXPECT_EQ(TransitionManager::Instance(), &replacement);
    g.game->Step();
    EXPECT_NE(other.Find("Replacement"), nullptr);
}

}  // namespace
