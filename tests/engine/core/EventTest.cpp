// Event<Args...>: subscription order, removal by equal callback, changes during a raise, and
// entries owned by objects that die.
#include <gtest/gtest.h>

#include "engine/base/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "support/TestWorld.h"

namespace engine {
namespace {

// Each test subscribes callbacks that append their name and the raised value to one log, so a
// comparison of the whole log checks who was called, in what order and how often. Listeners carry
// their own pointer to that log. The free functions have no object to carry one, so they write
// through this global, which the fixture's SetUp must set before either of them is raised.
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

// Callbacks are equal when both object and method match. Taking away the first a.On instead of the
// last would give "b2", "aother2", "a2", "freeB2".
TEST_F(Events, UnsubscribeRemovesTheLastEqualCallbackOnly) {
    Listener a{"a", &log}, b{"b", &log};
    event.Subscribe(&a, &Listener::On);
    event.Subscribe(&b, &Listener::On);
    event.Subscribe(&a, &Listener::Other);
    event.Subscribe(&a, &Listener::On);
    event.Subscribe(&FreeA);
    event.Subscribe(&FreeB);
    // One lambda can't be compared with another, so the token from Subscribe is the handle for
    // removing it.
    Subscription token = event.Subscribe([&](int) { log.push_back("lambda"); });

    event.Unsubscribe(&a, &Listener::On);  // the last a.On
    event.Unsubscribe(&FreeA);
    event.Unsubscribe(token);
    event.Unsubscribe(&b, &Listener::Other);  // never subscribed: nothing happens
    event.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a2", "b2", "aother2", "freeB2"}));
}

TEST_F(Events, ChangesDuringARaiseApplyFromTheNextRaise) {
    // Declared ahead of the lambdas, which capture them by reference: self gets its value only
    // after Subscribe returns, and the callback reads it later, during the raise.
    Subscription self, other, added;
    self = event.Subscribe([&](int v) {
        log.push_back("self" + std::to_string(v));
        event.Unsubscribe(self);
        event.Unsubscribe(other);
        // The running raise doesn't reach this new entry, so "added1" is missing, while other,
        // already unsubscribed, still logs "other1".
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

struct Owned : Component {
    std::vector<std::string>* log = nullptr;
    void On(int v) { log->push_back("member" + std::to_string(v)); }
};

TEST_F(Events, EntriesOfADestroyedOwnerAreNeverCalledAndTheNextRaiseDropsThem) {
    testing::TestWorld world;
    GameObject* object = world.CreateObject("Owner");
    Owned* owned = object->AddComponent<Owned>();
    owned->log = &log;
    // The owner can be given as a component, an object, a Ref or the target of a member function;
    // FreeA has no owner and must outlive them all.
    event.Subscribe(owned, [&](int v) { log.push_back("component" + std::to_string(v)); });
    event.Subscribe(object, [&](int v) { log.push_back("object" + std::to_string(v)); });
    event.Subscribe(Ref<Owned>(owned), [&](int v) { log.push_back("handle" + std::to_string(v)); });
    event.Subscribe(owned, &Owned::On);
    event.Subscribe(&FreeA);
    event.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"component1", "object1", "handle1", "member1", "freeA1"}));

    log.clear();
    world.Destroy(object);  // still in memory until the end of the frame, but gone
    event.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"freeA2"}));
    // The raise itself dropped the four dead entries, taking the count from 5 to 1.
    EXPECT_EQ(event.Count(), 1u);
    world.Frames(1);  // the object is freed
    event.Raise(3);
    EXPECT_EQ(log, (std::vector<std::string>{"freeA2", "freeA3"}));
}

TEST_F(Events, AnOwnerDestroyedDuringARaiseIsSkippedLaterInThatRaise) {
    testing::TestWorld world;
    GameObject* first = world.CreateObject("First");
    GameObject* second = world.CreateObject("Second");
    event.Subscribe(first, [&](int v) {
        log.push_back("first" + std::to_string(v));
        world.Destroy(second);
        // The limit ends the recursion: 1 raises 11, and 11 raises nothing more.
        if (v < 10) event.Raise(v + 10);  // a nested raise must not drop entries from under this one
    });
    event.Subscribe(second, [&](int v) { log.push_back("second" + std::to_string(v)); });
    event.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first1", "first11"}));
    // The entry of second is skipped but still counted; the next raise drops it together with that
    // of first.
    EXPECT_EQ(event.Count(), 2u);
    world.Destroy(first);
    event.Raise(2);
    EXPECT_EQ(event.Count(), 0u);
}

} // namespace
} // namespace engine
