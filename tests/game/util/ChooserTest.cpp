// Chooser: weighted picks by number, the out-of-range error, and random picks from the shared source.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Random.h"
#include "engine/base/Log.h"
#include "game/util/Chooser.h"
#include "support/PrintedName.h"
#include "support/TestWorld.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using Sources::Chooser;

// Checks a weighted chooser whose items occupy consecutive stretches of numbers in the order they
// were added, each as long as its chance. The parameterized cases pair a list of entries with the
// expected total and the item expected for certain numbers. The separate tests cover numbers
// outside the total, merging, clearing and random picks, using a captured log or a second random
// source as the yardstick.
struct ChoiceCase {
    std::vector<std::pair<std::string, int>> entries;
    int total;
    std::vector<std::pair<int, std::string>> picks;  // choice → item
};
// GoogleTest finds this overload by argument-dependent lookup and prints the entries instead of
// the raw bytes of the case.
void PrintTo(const ChoiceCase& c, std::ostream* os) {
    for (const auto& [item, chance] : c.entries) *os << item << " " << chance << " ";
}

class ChooserChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ChooserChoice, EachNumberInsideTheTotalPicksTheItemWhoseChanceCoversIt) {
    const ChoiceCase& c = GetParam();
    Chooser<std::string> chooser;
    for (const auto& [item, chance] : c.entries) chooser.Add(item, chance);
    LogCapture log;

    EXPECT_EQ(chooser.Total(), c.total);
    for (const auto& [choice, item] : c.picks) EXPECT_EQ(chooser.Choice(choice), item) << "choice " << choice;
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

// A pick goes to the first item whose running sum exceeds the number. For chances -1, -1 and 3 the
// sums are -1, -2 and 1, so 0 falls to c; for 5 and -3 the total is 2, so a answers both valid
// numbers.
INSTANTIATE_TEST_SUITE_P(
    Entries, ChooserChoice,
    ::testing::Values(
        ChoiceCase{{{"a", 3}, {"b", 1}}, 4, {{0, "a"}, {1, "a"}, {2, "a"}, {3, "b"}}},
        ChoiceCase{{{"a", 1}, {"b", 2}, {"c", 1}}, 4, {{0, "a"}, {1, "b"}, {2, "b"}, {3, "c"}}},
        // A chance of 0 adds nothing: b never answers and the total stays.
        ChoiceCase{{{"a", 2}, {"b", 0}, {"c", 1}}, 3, {{1, "a"}, {2, "c"}}},
        // Negative chances are added and lower the total.
        ChoiceCase{{{"a", 5}, {"b", -3}}, 2, {{0, "a"}, {1, "a"}}},
        ChoiceCase{{{"a", -1}, {"b", 3}}, 2, {{0, "b"}, {1, "b"}}},
        ChoiceCase{{{"a", -1}, {"b", -1}, {"c", 3}}, 1, {{0, "c"}}}),
    engine::testing::PrintedName());

TEST(ChooserTest, ANumberOutsideTheTotalLogsTheChoiceAndTotalAndGivesTheDefault) {
    Chooser<std::string> chooser;
    chooser.Add("a", 3);
    chooser.Add("b", 1);
    LogCapture log;

    // The total is an exclusive bound: with chances 3 and 1 the last valid number is 3, so 4 is
    // the first one refused.
    EXPECT_EQ(chooser.Choice(4), "");
    EXPECT_EQ(chooser.Choice(-1), "");

    EXPECT_EQ(log.Texts(LogLevel::Error), (std::vector<std::string>{"Choice index out of range. Choice: 4 Total:4",
                                                                    "Choice index out of range. Choice: -1 Total:4"}));
}

TEST(ChooserTest, AddingAnotherChooserAppendsItsItemsBehindAndLeavesItUnchanged) {
    Chooser<std::string> chooser;
    chooser.Add("a", 1);
    Chooser<std::string> other;
    other.Add("b", 2);
    other.Add("c", 1);

    chooser.Add(other);

    EXPECT_EQ(chooser.Total(), 4);
    std::vector<std::string> picks;
    for (int i = 0; i < 4; ++i) picks.push_back(chooser.Choice(i));
    EXPECT_EQ(picks, (std::vector<std::string>{"a", "b", "b", "c"}));
    EXPECT_EQ(other.Total(), 3);
    EXPECT_EQ(other.Choice(0), "b");
    EXPECT_EQ(other.Choice(2), "c");
}

TEST(ChooserTest, ClearForgetsEveryItemSoEveryPickIsOutOfRange) {
    engine::testing::TestWorld world;
    Chooser<int> chooser;
    chooser.Add(7, 2);
    chooser.Clear();
    // Added after the clear to show that both items and total start afresh; a leftover 7 would
    // answer number 0 and make the total 3.
    chooser.Add(9, 1);
    EXPECT_EQ(chooser.Total(), 1);
    EXPECT_EQ(chooser.Choice(0), 9);

    chooser.Clear();
    LogCapture log;
    EXPECT_EQ(chooser.Total(), 0);
    EXPECT_EQ(chooser.Choice(0), 0);
    // With nothing to choose from, the random pick still goes through the number 0, which accounts
    // for the second of the two identical errors below.
    EXPECT_EQ(chooser.ChoiceRandom(), 0);
    EXPECT_EQ(log.Texts(LogLevel::Error), (std::vector<std::string>{"Choice index out of range. Choice: 0 Total:0",
                                                                    "Choice index out of range. Choice: 0 Total:0"}));
}

TEST(ChooserTest, ARandomPickIsTheChoiceOfANumberDrawnFromTheSharedSourceBelowTheTotal) {
    engine::testing::TestWorld world;
    world.random().Seed(42);
    // Seeded like the shared source but separate from it, so it predicts each draw without using
    // one up.
    engine::RandomSource reference(42);
    Chooser<std::string> chooser;
    chooser.Add("a", 3);
    chooser.Add("b", 1);
    chooser.Add("c", 6);

    for (int i = 0; i < 40; ++i) EXPECT_EQ(chooser.ChoiceRandom(), chooser.Choice(reference.Range(0, 10))) << "draw " << i;
}

} // namespace
