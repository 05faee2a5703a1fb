// ExtensionArray: random reads and picks from the shared source, picks by position, the shuffle,
// swaps and the search, and what each answers for an empty list.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Random.h"
#include "engine/base/Errors.h"
#include "game/util/ExtensionArray.h"
#include "support/PrintedName.h"
#include "support/TestWorld.h"

namespace {

using Sources::ExtensionArray;
using List = std::vector<std::string>;

// Checks the list helpers against a known stream of random numbers. The shared source of the test
// world and a separate reference start from the same seed, so a test can predict a helper's draws
// by making the same calls on the reference in the same order. Where no draw is expected, the
// shared source is compared with a freshly seeded one. Helpers that need no randomness are checked
// on small literal lists, many of them through parameter tables of indices and results.
class ExtensionArrayTest : public ::testing::Test {
protected:
    static constexpr uint64_t kSeed = 17;
    void SetUp() override { world.random().Seed(kSeed); }
    /// True when the shared source has drawn nothing since SetUp.
    bool NothingDrawn() { return world.random().NextU32() == engine::RandomSource(kSeed).NextU32(); }

    engine::testing::TestWorld world;
    engine::RandomSource reference{kSeed};
};

TEST_F(ExtensionArrayTest, RandomReadsUseADrawBelowTheCountAndLeaveTheListAlone) {
    List list{"a", "b", "c", "d", "e"};
    for (int i = 0; i < 10; ++i) {
        // Each helper takes one draw, matched by one on the reference; an extra or missing draw
        // would put all later comparisons out of step. The upper bound 5 is exclusive, so the
        // indices run from 0 to 4.
        EXPECT_EQ(ExtensionArray::GetRandomIndex(list), reference.Range(0, 5));
        EXPECT_EQ(ExtensionArray::GetRandom(list), list[static_cast<size_t>(reference.Range(0, 5))]);
    }
    EXPECT_EQ(list, (List{"a", "b", "c", "d", "e"}));
}

TEST_F(ExtensionArrayTest, PickRandomRemovesTheItemAtTheDrawnIndex) {
    List list{"a", "b", "c", "d", "e"};
    List expected = list;
    while (!expected.empty()) {
        // The bound shrinks with the list: 5 for the first pick, then 4, down to 1.
        auto at = expected.begin() + reference.Range(0, static_cast<int>(expected.size()));
        // Copied before the erase, which invalidates the iterator and shifts the later items down.
        std::string item = *at;
        expected.erase(at);
        EXPECT_EQ(ExtensionArray::PickRandom(list), item);
        EXPECT_EQ(list, expected);
    }
}

TEST_F(ExtensionArrayTest, AnEmptyListAnswersTheDefaultEverywhereAndDrawsNothing) {
    List empty;
    EXPECT_EQ(ExtensionArray::GetRandomIndex(empty), -1);
    EXPECT_EQ(ExtensionArray::GetRandom(empty), "");
    EXPECT_EQ(ExtensionArray::PickRandom(empty), "");
    EXPECT_EQ(ExtensionArray::First(empty), "");
    EXPECT_EQ(ExtensionArray::Last(empty), "");
    EXPECT_EQ(ExtensionArray::PickFirst(empty), "");
    EXPECT_EQ(ExtensionArray::PickLast(empty), "");
    EXPECT_EQ(ExtensionArray::Pick(empty, 0), "");
    EXPECT_TRUE(ExtensionArray::Clone(empty).empty());
    ExtensionArray::Shuffle(empty);
    ExtensionArray::SwitchPlaces(empty, 0, 1);
    EXPECT_EQ(ExtensionArray::IndexOf(empty, std::string("a")), -1);
    EXPECT_TRUE(empty.empty());
    // This check itself draws from the shared source, so it has to come after all the calls it
    // judges.
    EXPECT_TRUE(NothingDrawn());
}

TEST_F(ExtensionArrayTest, FirstAndLastReadTheEndsAndTheirPicksRemoveThem) {
    List list{"a", "b", "c"};
    EXPECT_EQ(ExtensionArray::First(list), "a");
    EXPECT_EQ(ExtensionArray::Last(list), "c");
    EXPECT_EQ(list.size(), 3u);

    EXPECT_EQ(ExtensionArray::PickFirst(list), "a");
    EXPECT_EQ(ExtensionArray::PickLast(list), "c");
    EXPECT_EQ(list, (List{"b"}));
}

// One call on the list a, b, c: the index asked for, the item returned and the items left behind.
struct PickCase {
    int index;
    std::string item;
    List left;
};
void PrintTo(const PickCase& c, std::ostream* os) { *os << "index " << c.index; }

class ExtensionArrayPick : public ::testing::TestWithParam<PickCase> {};

TEST_P(ExtensionArrayPick, PickRemovesTheItemAtAnIndexInsideTheListAndNothingOtherwise) {
    List list{"a", "b", "c"};
    EXPECT_EQ(ExtensionArray::Pick(list, GetParam().index), GetParam().item);
    EXPECT_EQ(list, GetParam().left);
}

// Index 3 equals the count and is the first one past the end; like -1 it gives the default item
// and leaves the list whole.
INSTANTIATE_TEST_SUITE_P(Indices, ExtensionArrayPick,
                         ::testing::Values(PickCase{0, "a", {"b", "c"}}, PickCase{1, "b", {"a", "c"}},
                                           PickCase{2, "c", {"a", "b"}}, PickCase{3, "", {"a", "b", "c"}},
                                           PickCase{-1, "", {"a", "b", "c"}}),
                         engine::testing::PrintedName());

TEST(ExtensionArrayRange, PickRangeRemovesTheRunAndReturnsItInListOrder) {
    List list{"a", "b", "c", "d"};
    EXPECT_EQ(ExtensionArray::PickRange(list, 1, 2), (List{"b", "c"}));
    EXPECT_EQ(list, (List{"a", "d"}));

    // A run may cover the whole list: index 0 and count 2 on the two items still there.
    EXPECT_EQ(ExtensionArray::PickRange(list, 0, 2), (List{"a", "d"}));
    EXPECT_TRUE(list.empty());
    // An empty run at the end of an empty list is a valid request and does not throw.
    EXPECT_TRUE(ExtensionArray::PickRange(list, 0, 0).empty());
}

TEST(ExtensionArrayRange, PickRangeOutsideTheListThrowsAndKeepsEveryItem) {
    // In order: a run that starts inside but ends past the fourth item, a start at the count, a
    // negative start, a count larger than the list, and a negative count.
    for (auto [index, count] : std::vector<std::pair<int, int>>{{3, 2}, {4, 1}, {-1, 2}, {0, 5}, {1, -1}}) {
        List list{"a", "b", "c", "d"};
        EXPECT_THROW(ExtensionArray::PickRange(list, index, count), engine::ArgumentError) << index << ", " << count;
        // The range must be checked before anything is removed, so a refused call leaves no
        // half-finished change.
        EXPECT_EQ(list, (List{"a", "b", "c", "d"}));
    }
}

TEST(ExtensionArrayClone, CloneIsANewListOfTheSameItems) {
    auto shared = std::make_shared<int>(3);
    std::vector<std::shared_ptr<int>> list{shared, nullptr};

    std::vector<std::shared_ptr<int>> clone = ExtensionArray::Clone(list);
    // Growing the clone must not grow the source list, which the size check below confirms.
    clone.push_back(nullptr);

    EXPECT_EQ(list.size(), 2u);
    ASSERT_EQ(clone.size(), 3u);
    // The copy is shallow: both lists hold a pointer to the same integer, and a null entry stays
    // null.
    EXPECT_EQ(clone[0], shared);
    EXPECT_EQ(clone[1], nullptr);
}

TEST_F(ExtensionArrayTest, ShuffleSwapsEachPositionFromTheEndWithADrawnOneBelowIt) {
    List list{"a", "b", "c", "d", "e", "f"};
    List expected = list;
    // Mirrors the expected algorithm. For n = 6 it swaps a drawn index from 0 to 5 with index 5,
    // then n = 5 treats index 4, down to n = 2. The drawn index may be the position itself, which
    // leaves that item in place.
    for (int n = 6; n > 1; --n) std::swap(expected[static_cast<size_t>(reference.Range(0, n))], expected[static_cast<size_t>(n - 1)]);

    ExtensionArray::Shuffle(list);

    EXPECT_EQ(list, expected);
    // Exactly count − 1 draws were taken.
    EXPECT_EQ(world.random().NextU32(), reference.NextU32());
}

TEST_F(ExtensionArrayTest, ShufflingOneItemDrawsNothing) {
    List list{"a"};
    ExtensionArray::Shuffle(list);
    EXPECT_EQ(list, (List{"a"}));
    EXPECT_TRUE(NothingDrawn());
}

// The two indices passed in and the list a, b, c as it should look afterwards.
struct SwitchCase {
    int one, two;
    List result;
};
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.one << " and " << c.two; }

class ExtensionArraySwitch : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(ExtensionArraySwitch, SwitchPlacesSwapsOnlyTwoDifferentIndicesInsideTheList) {
    List list{"a", "b", "c"};
    ExtensionArray::SwitchPlaces(list, GetParam().one, GetParam().two);
    EXPECT_EQ(list, GetParam().result);
}

// The order of the two indices does not matter, equal ones change nothing, and one index outside
// the list, on either side, cancels the whole swap.
INSTANTIATE_TEST_SUITE_P(Indices, ExtensionArraySwitch,
                         ::testing::Values(SwitchCase{0, 2, {"c", "b", "a"}}, SwitchCase{2, 1, {"a", "c", "b"}},
                                           SwitchCase{2, 2, {"a", "b", "c"}}, SwitchCase{-1, 0, {"a", "b", "c"}},
                                           SwitchCase{0, -1, {"a", "b", "c"}}, SwitchCase{0, 3, {"a", "b", "c"}},
                                           SwitchCase{3, 0, {"a", "b", "c"}}),
                         engine::testing::PrintedName());

TEST(ExtensionArrayIndexOf, IndexOfFindsTheFirstEqualItemWithNullsEqualToEachOther) {
    // The values are equal on purpose: pointers are compared by address, so y is found at 2 and
    // not at 0, and z further down is not found at all.
    int x = 1, y = 1;
    std::vector<const int*> pointers{&x, nullptr, &y, nullptr};
    EXPECT_EQ(ExtensionArray::IndexOf(pointers, nullptr), 1);
    EXPECT_EQ(ExtensionArray::IndexOf(pointers, &y), 2);
    int z = 1;
    EXPECT_EQ(ExtensionArray::IndexOf(pointers, &z), -1);

    List texts{"Key", "key", "key"};
    // Text comparison is case-sensitive, so "Key" at index 0 is passed over and the first of the
    // two equal items wins.
    EXPECT_EQ(ExtensionArray::IndexOf(texts, "key"), 1);
    EXPECT_EQ(ExtensionArray::IndexOf(texts, "KEY"), -1);
    EXPECT_EQ(ExtensionArray::IndexOf(std::vector<float>{2.5f, 1.0f}, 1.0f), 1);
}

} // namespace
