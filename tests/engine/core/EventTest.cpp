// Event<Args...>: subscription order, removal by equal callback, and changes during a raise.
#include <gtest/gtest.h>

#include "engine/core/Event.h"

namespace engine {
namespace {

std::vector<std::string>* g_log = nullptr;
void FreeA(int v) { g_log->push_back("freeA" + std::to_string(v)); }
void FreeB(int v) { g_log->push_back("freeB" + std::to_string(v)); }

struct Listener {
    std::string name;
    std::vector<std::string>* log;
    void On(int v) { log->push_back(name + std::to_string(v)); }
    void Other(int v) { log->push_back(name + "other" + std::to_string(v)); }
};

class Events : public ::testing::Test {
protected:
    void SetUp() override { g_log = &log; }
    std::vector<std::string> log;
    Event<int> event;
};

TEST_F(Events, RaiseCallsSubscribersInSubscriptionOrder) {
    Listener a{"a", &log};
    event.Subscribe(&FreeA);
    event.Subscribe(&a, &Listener::On);
    event.Subscribe([&](int v) { log.push_back("lambda" + std::to_string(v)); });
    event.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"freeA1", "a1", "lambda1"}));
}

TEST_F(Events, UnsubscribeRemovesTheLastEqualCallbackOnly) {
    Listener a{"a", &log}, b{"b", &log};
    event.Subscribe(&a, &Listener::On);
    event.Subscribe(&b, &Listener::On);
    event.Subscribe(&a, &Listener::Other);
    event.Subscribe(&a, &Listener::On);
    event.Subscribe(&FreeA);
    event.Subscribe(&FreeB);
    Subscription token = event.Subscribe([&](int) { log.push_back("lambda"); });

    event.Unsubscribe(&a, &Listener::On);  // the last a.On
    event.Unsubscribe(&FreeA);
    event.Unsubscribe(token);
    event.Unsubscribe(&b, &Listener::Other);  // never subscribed: nothing happens
    event.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a2", "b2", "aother2", "freeB2"}));
}

TEST_F(Events, ChangesDuringARaiseApplyFromTheNextRaise) {
    Subscription self, other, added;
    self = event.Subscribe([&](int v) {
        log.push_back("self" + std::to_string(v));
        event.Unsubscribe(self);
        event.Unsubscribe(other);
        added = event.Subscribe([&](int w) { log.push_back("added" + std::to_string(w)); });
    });
    other = event.Subscribe([&](int v) { log.push_back("other" + std::to_string(v)); });
    event.Raise(1);
    event.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"self1", "other1", "added2"}));
}

TEST_F(Events, RaisingAnEmptyOrClearedEventDoesNothing) {
    event.Raise(1);
    event.Subscribe(&FreeA);
    event.Clear();
    event.Raise(1);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(event.Count(), 0u);
}

} // namespace
} // namespace engine
