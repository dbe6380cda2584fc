#include "game/core/EventHandler.h"

#include <gtest/gtest.h>

#include "game/inventory/ItemDetails.h"
#include "tests/game/flow/SpineFixture.h"

namespace {

std::vector<std::string> calls;

// A plain subscriber that says who it is when called.
struct Listener {
    std::string name;
    void OnChangeItemEvent(int index) { calls.push_back(name + " " + std::to_string(index)); }
    void Other(int index) { calls.push_back(name + " other " + std::to_string(index)); }
    void OnUpdateUIEvent(const ItemDetails* details, int index) {
        calls.push_back(name + (details ? " item " : " none ") + std::to_string(index));
    }
    void OnGamePassEvent(const std::optional<std::string>& gameName) {
        calls.push_back(name + " pass " + (gameName ? *gameName : "(absent)"));
    }
};

class EventBus : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
    // Each test leaves the static lists as it found them.
    void TearDown() override {
        for (Listener* l : {&a, &b, &c})
            for (int i = 0; i < 4; ++i) {
                EventHandler::ChangeItemEvent.Unsubscribe(l, &Listener::OnChangeItemEvent);
                EventHandler::ChangeItemEvent.Unsubscribe(l, &Listener::Other);
                EventHandler::UpdateUIEvent.Unsubscribe(l, &Listener::OnUpdateUIEvent);
                EventHandler::GamePassEvent.Unsubscribe(l, &Listener::OnGamePassEvent);
            }
        EXPECT_EQ(EventHandler::ChangeItemEvent.HandlerCount(), 0u);
    }
    Listener a{"a"}, b{"b"}, c{"c"};
};

TEST_F(EventBus, RaiseCallsHandlersInSubscriptionOrderAndDoesNothingWithoutThem) {
    EventHandler::CallChangeItemEvent(1);
    EXPECT_TRUE(calls.empty());
    EventHandler::ChangeItemEvent.Subscribe(&b, &Listener::OnChangeItemEvent);
    EventHandler::ChangeItemEvent.Subscribe(&a, &Listener::OnChangeItemEvent);
    EventHandler::ChangeItemEvent.Subscribe(&c, &Listener::OnChangeItemEvent);
    EventHandler::CallChangeItemEvent(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"b 7", "a 7", "c 7"}));
}

TEST_F(EventBus, TwiceSubscribedRunsTwiceAndUnsubscribeTakesTheLastOccurrence) {
    EventHandler::ChangeItemEvent.Subscribe(&a, &Listener::OnChangeItemEvent);
    EventHandler::ChangeItemEvent.Subscribe(&b, &Listener::OnChangeItemEvent);
    EventHandler::ChangeItemEvent.Subscribe(&a, &Listener::OnChangeItemEvent);
    EventHandler::CallChangeItemEvent(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a 1", "b 1", "a 1"}));
    calls.clear();
    EventHandler::ChangeItemEvent.Unsubscribe(&a, &Listener::OnChangeItemEvent);
    EventHandler::CallChangeItemEvent(2);
    // The last "a" went, so "a" still runs before "b".
    EXPECT_EQ(calls, (std::vector<std::string>{"a 2", "b 2"}));
}

TEST_F(EventBus, HandlersAreEqualOnlyWhenObjectAndFunctionBothMatch) {
    EventHandler::ChangeItemEvent.Subscribe(&a, &Listener::OnChangeItemEvent);
    EventHandler::ChangeItemEvent.Subscribe(&a, &Listener::Other);
    EventHandler::ChangeItemEvent.Subscribe(&b, &Listener::OnChangeItemEvent);
    // Neither matches both parts: nothing changes and nothing is reported.
    EventHandler::ChangeItemEvent.Unsubscribe(&c, &Listener::OnChangeItemEvent);
    EventHandler::ChangeItemEvent.Unsubscribe(&b, &Listener::Other);
    EXPECT_EQ(EventHandler::ChangeItemEvent.HandlerCount(), 3u);
    EventHandler::ChangeItemEvent.Unsubscribe(&a, &Listener::OnChangeItemEvent);
    EventHandler::CallChangeItemEvent(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"a other 3", "b 3"}));
}

// Subscribing or unsubscribing during a raise changes later raises only.
struct Meddler {
    Listener* late;
    Listener* victim;
    void OnChangeItemEvent(int index) {
        calls.push_back("meddler " + std::to_string(index));
        EventHandler::ChangeItemEvent.Subscribe(late, &Listener::OnChangeItemEvent);
        EventHandler::ChangeItemEvent.Unsubscribe(victim, &Listener::OnChangeItemEvent);
        EventHandler::ChangeItemEvent.Unsubscribe(this, &Meddler::OnChangeItemEvent);
    }
};

TEST_F(EventBus, ARaiseCallsTheListItStartedWith) {
    Meddler meddler{&c, &b};
    EventHandler::ChangeItemEvent.Subscribe(&a, &Listener::OnChangeItemEvent);
    EventHandler::ChangeItemEvent.Subscribe(&meddler, &Meddler::OnChangeItemEvent);
    EventHandler::ChangeItemEvent.Subscribe(&b, &Listener::OnChangeItemEvent);
    EventHandler::CallChangeItemEvent(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a 1", "meddler 1", "b 1"}));
    calls.clear();
    EventHandler::CallChangeItemEvent(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a 2", "c 2"}));
}

TEST_F(EventBus, AbsentPayloadsReachEverySubscriber) {
    EventHandler::UpdateUIEvent.Subscribe(&a, &Listener::OnUpdateUIEvent);
    EventHandler::UpdateUIEvent.Subscribe(&b, &Listener::OnUpdateUIEvent);
    EventHandler::GamePassEvent.Subscribe(&a, &Listener::OnGamePassEvent);
    EventHandler::CallUpdateUIEvent(nullptr, -1);
    ItemDetails details;
    details.itemName = ItemName::DrawKey;
    EventHandler::CallUpdateUIEvent(&details, 0);
    EventHandler::CallGamePassEvent(std::nullopt);
    EventHandler::CallGamePassEvent(std::string("Bedroom_Clock"));
    EXPECT_EQ(calls, (std::vector<std::string>{"a none -1", "b none -1", "a item 0", "b item 0",
                                               "a pass (absent)", "a pass Bedroom_Clock"}));
}

// Components subscribe when active: a deactivated and reactivated component is
// called once per raise, and one activated during a raise misses that raise.
class Waker : public platform::Component {
public:
    platform::Ref<platform::SceneObject> sleeper;

protected:
    void OnEnable() override {
        EventHandler::AfterSceneLoadedEvent.Subscribe(this, &Waker::OnAfterSceneLoadedEvent);
    }
    void OnDisable() override {
        EventHandler::AfterSceneLoadedEvent.Unsubscribe(this, &Waker::OnAfterSceneLoadedEvent);
    }

private:
    void OnAfterSceneLoadedEvent() {
        spine::Seen().push_back("waker");
        if (sleeper) sleeper->SetActive(true);
    }
};

TEST(EventBusComponents, ReactivationSubscribesOnceAndSubscribersAddedDuringARaiseWait) {
    spine::Game g;
    g.Start();
    platform::Scene& scene = g.Engine().CreateScene("Code");
    platform::SceneObject& sleeper = scene.AddRoot("Sleeper");
    sleeper.AddComponent<spine::EventProbe>().label = "sleeper";
    sleeper.SetActive(false);
    platform::SceneObject& wakerObject = scene.AddRoot("Waker");
    wakerObject.AddComponent<Waker>().sleeper = &sleeper;

    wakerObject.SetActive(false);
    wakerObject.SetActive(true);
    spine::Seen().clear();
    EventHandler::CallAfterSceneLoadedEvent();
    EXPECT_EQ(spine::Seen(), (std::vector<std::string>{"waker"}));
    spine::Seen().clear();
    EventHandler::CallAfterSceneLoadedEvent();
    EXPECT_EQ(spine::Seen(),
              (std::vector<std::string>{"waker", "after sleeper active=Persistent"}));
}

}  // namespace
