// ObservedProperty: when a change is announced, to whom, and with which value.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/util/ObservedProperty.h"

namespace {

using Sources::ObservedProperty;

// Subscribes callbacks that record what they are told, sets the property in its different ways,
// and compares the records with the value held. A plain set stores first and then tells the
// subscribers, but only if the value differs from the held one. The two other setters always
// notify or never do.
TEST(ObservedPropertyTest, ANewValueIsStoredBeforeEverySubscriberIsToldInSubscriptionOrder) {
    ObservedProperty<int> property;
    std::vector<std::string> log;
    // Logs the value passed in and the value held at that moment, so "first 4/4" proves that the
    // store came before the call.
    property.OnChangeValue.Subscribe([&](int v) { log.push_back("first " + std::to_string(v) + "/" + std::to_string(property.Value())); });
    property.OnChangeValue.Subscribe([&](int v) { log.push_back("second " + std::to_string(v)); });

    property.SetValue(4);

    EXPECT_EQ(property.Value(), 4);
    EXPECT_EQ(log, (std::vector<std::string>{"first 4/4", "second 4"}));
}

TEST(ObservedPropertyTest, SettingTheHeldValueAgainRaisesNothing) {
    ObservedProperty<std::string> property = std::string("red");
    int raised = 0;
    property.OnChangeValue.Subscribe([&](std::string) { ++raised; });

    property.SetValue("red");
    EXPECT_EQ(raised, 0);
    // The strings differ only in case, which is enough to count as a change.
    property.SetValue("Red");
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(property.Value(), "Red");
}

TEST(ObservedPropertyTest, SetWithNotificationRaisesEvenForTheHeldValue) {
    ObservedProperty<int> property = 3;
    std::vector<int> seen;
    property.OnChangeValue.Subscribe([&](int v) { seen.push_back(v); });

    property.SetValueWithNotification(3);

    EXPECT_EQ(seen, (std::vector<int>{3}));
}

TEST(ObservedPropertyTest, SetWithoutNotificationStoresSilently) {
    ObservedProperty<int> property;
    int raised = 0;
    property.OnChangeValue.Subscribe([&](int) { ++raised; });

    property.SetValueWithoutNotification(8);

    EXPECT_EQ(property.Value(), 8);
    EXPECT_EQ(raised, 0);
    // The silent store counts as held: setting it again is no change.
    property.SetValue(8);
    EXPECT_EQ(raised, 0);
}

TEST(ObservedPropertyTest, APropertyMadeFromAValueHoldsItWithNoSubscribers) {
    ObservedProperty<int> property = 5;
    EXPECT_EQ(property.Value(), 5);
    EXPECT_EQ(static_cast<int>(property), 5);
    EXPECT_EQ(property.OnChangeValue.Count(), 0u);

    ObservedProperty<int> fresh;
    // Without a starting value the property holds a value-initialized one, 0 for an int.
    EXPECT_EQ(fresh.Value(), 0);
}

TEST(ObservedPropertyTest, AnUnsubscribedCallbackIsNoLongerTold) {
    ObservedProperty<int> property;
    std::vector<int> kept, dropped;
    property.OnChangeValue.Subscribe([&](int v) { kept.push_back(v); });
    // The token names this one subscription, so removing it leaves the other callback in place.
    engine::Subscription token = property.OnChangeValue.Subscribe([&](int v) { dropped.push_back(v); });

    property.SetValue(1);
    property.OnChangeValue.Unsubscribe(token);
    property.SetValue(2);

    EXPECT_EQ(kept, (std::vector<int>{1, 2}));
    EXPECT_EQ(dropped, (std::vector<int>{1}));
}

TEST(ObservedPropertyTest, ASubscriberThatSetsThePropertyReEntersBeforeTheRestAreTold) {
    ObservedProperty<int> property;
    std::vector<int> seen;
    // The first subscriber caps the value at 10; the second records what it is told.
    property.OnChangeValue.Subscribe([&](int v) {
        // Setting 15 calls this, which sets 10 from inside the notification. The inner set tells
        // both subscribers 10, and only then does the outer one go on to tell the second 15. So
        // the last value a subscriber hears need not be the one held. The test for more than 10
        // ends the recursion.
        if (v > 10) property.SetValue(10);
    });
    property.OnChangeValue.Subscribe([&](int v) { seen.push_back(v); });

    property.SetValue(15);

    EXPECT_EQ(property.Value(), 10);
    EXPECT_EQ(seen, (std::vector<int>{10, 15}));
}

} // namespace
