// SizeAssert and ScreenAssert: comparing a stored pair, and noticing screen size changes.
#include <gtest/gtest.h>

#include <string>

#include "game/util/ScreenAssert.h"
#include "game/util/SizeAssert.h"
#include "support/TestWorld.h"

namespace {

// Checks a stored pair of values, and a screen variant that compares its pair with the current
// screen size and stores the new size when they differ. Asking the screen variant also updates it,
// so the order of the calls matters: the first question after a change answers true and the next
// one false.
TEST(SizeAssertTest, IsAnswersTrueOnlyWhenBothStoredValuesMatch) {
    Sources::SizeAssert<int> size;
    EXPECT_TRUE(size.Is(0, 0));

    size.Set(3, 4);
    EXPECT_TRUE(size.Is(3, 4));
    EXPECT_FALSE(size.Is(3, 5));
    EXPECT_FALSE(size.Is(4, 4));
    // The right values in swapped places do not match.
    EXPECT_FALSE(size.Is(4, 3));

    Sources::SizeAssert<std::string> named;
    EXPECT_TRUE(named.Is("", ""));
    named.Set("wide", "tall");
    EXPECT_TRUE(named.Is("wide", "tall"));
    EXPECT_FALSE(named.Is("Wide", "tall"));
}

TEST(ScreenAssertTest, AChangeIsReportedOnceThenTheNewSizeIsTheStoredOne) {
    engine::testing::TestWorld world;
    world.app().screenWidth = 1080;
    world.app().screenHeight = 1920;
    Sources::ScreenAssert screen;

    // A new assert holds 0 by 0, so the first real screen size already counts as a change.
    EXPECT_TRUE(screen.IsChangeAndUpdate());
    EXPECT_FALSE(screen.IsChangeAndUpdate());
    EXPECT_TRUE(screen.Is(1080, 1920));

    // Only the height changes here and only the width further down, so each is shown to be enough
    // by itself.
    world.app().screenHeight = 2340;
    EXPECT_TRUE(screen.IsChangeAndUpdate());
    EXPECT_TRUE(screen.Is(1080, 2340));
    EXPECT_FALSE(screen.IsChangeAndUpdate());

    world.app().screenWidth = 720;
    EXPECT_TRUE(screen.IsChangeAndUpdate());
    EXPECT_FALSE(screen.IsChangeAndUpdate());
}

TEST(ScreenAssertTest, AZeroByZeroScreenIsNoChangeForANewAssert) {
    engine::testing::TestWorld world;
    world.app().screenWidth = 0;
    world.app().screenHeight = 0;
    Sources::ScreenAssert screen;
    EXPECT_FALSE(screen.IsChangeAndUpdate());
}

} // namespace
