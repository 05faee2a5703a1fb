// The shared random source: ranges, ends included or excluded, seeding.
#include <gtest/gtest.h>

#include <set>

#include "engine/app/Random.h"
#include "support/TestWorld.h"

namespace engine {
namespace {

// Checks the random source by drawing many values from fixed seeds, so a run gives the same result
// each time. Integer ranges leave out the second bound, float ranges may reach both, and equal
// seeds must give equal sequences.
TEST(RandomSource, IntegerRangesExcludeTheirUpperEndAndCoverEveryValue) {
    RandomSource r(3);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = r.Range(2, 6);
        ASSERT_GE(v, 2);
        ASSERT_LT(v, 6);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4, 5}));
    // An empty range gives back its bound.
    EXPECT_EQ(r.Range(7, 7), 7);
    for (int i = 0; i < 200; ++i) {
        int v = r.Range(5, 2);  // reversed: (2, 5]
        ASSERT_GT(v, 2);
        ASSERT_LE(v, 5);
    }
}

TEST(RandomSource, FloatRangesIncludeBothEndsAndStayInside) {
    RandomSource r(5);
    float lo = 1, hi = 0;
    for (int i = 0; i < 100000; ++i) {
        float v = r.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        float w = r.Range(-2.0f, 3.0f);
        ASSERT_GE(w, -2.0f);
        ASSERT_LE(w, 3.0f);
    }
    // Among 100000 even draws about 100 should fall within 0.001 of either end, so missing one
    // means the range is cut short.
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    for (int i = 0; i < 1000; ++i) ASSERT_LE(glm::length(r.InsideUnitSphere()), 1.0f);
}

TEST(RandomSource, TheSameSeedGivesTheSameSequenceAndTheWorldsSourceIsSeedable) {
    RandomSource a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 50; ++i) {
        uint32_t x = a.NextU32();
        EXPECT_EQ(x, b.NextU32());
        // Single values of two seeds may agree by chance, so one difference in fifty is enough.
        differs |= x != c.NextU32();
    }
    EXPECT_TRUE(differs);

    testing::TestWorld world;
    Random::InitState(9);
    int first = Random::Range(0, 1000000);
    // Setting the seed again must restart the sequence, not continue it.
    Random::InitState(9);
    EXPECT_EQ(Random::Range(0, 1000000), first);
}

} // namespace
} // namespace engine
