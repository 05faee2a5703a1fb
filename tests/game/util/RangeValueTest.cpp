// RangeValueInt and RangeValueFloat: random values from the shared source, clamped interpolation,
// and the field names a designer writes.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/Random.h"
#include "engine/data/JsonRecord.h"
#include "game/util/RangeValueFloat.h"
#include "game/util/RangeValueInt.h"
#include "support/PrintedName.h"
#include "support/TestWorld.h"

namespace {

using Sources::RangeValueFloat;
using Sources::RangeValueInt;

// Checks a whole-number and a real min/max range against a second random source with the same
// seed, so expected draws are computed rather than written down. The ranges draw from the world's
// source, which is why a world exists before any draw. Interpolation and reading the two fields
// from JSON need no world and are checked with fixed numbers.
TEST(RangeValueIntTest, ARandomValueIsAWholeNumberDrawnFromMinUpToButExcludingMax) {
    engine::testing::TestWorld world;
    for (RangeValueInt range : {RangeValueInt{2, 5}, RangeValueInt{-3, 0}, RangeValueInt{4, 4}}) {
        // Both sources begin again at seed 9 for each range. They stay in step only if the range
        // makes exactly the draw that the reference makes.
        world.random().Seed(9);
        engine::RandomSource reference(9);
        for (int i = 0; i < 20; ++i) {
            int value = range.GetIntermediateRandomValue();
            EXPECT_EQ(value, reference.Range(range.Min, range.Max));
            // The range 4 to 4 holds no value below its max, so there only the comparison with the
            // reference applies.
            if (range.Min < range.Max) {
                EXPECT_GE(value, range.Min);
                EXPECT_LT(value, range.Max);
            }
        }
    }
}

TEST(RangeValueFloatTest, ARandomValueIsDrawnBetweenMinAndMaxBothIncluded) {
    engine::testing::TestWorld world;
    world.random().Seed(5);
    engine::RandomSource reference(5);
    RangeValueFloat range{1.5f, 2.5f};
    for (int i = 0; i < 20; ++i) {
        float value = range.GetIntermediateRandomValue();
        EXPECT_EQ(value, reference.Range(1.5f, 2.5f));
        EXPECT_GE(value, 1.5f);
        EXPECT_LE(value, 2.5f);
    }
}

struct LerpCase {
    float t;
    float expected;
};
// GoogleTest finds this through argument-dependent lookup and prints the parameter with it instead
// of its raw bytes.
void PrintTo(const LerpCase& c, std::ostream* os) { *os << "t " << c.t; }

class RangeValueFloatLerp : public ::testing::TestWithParam<LerpCase> {};

TEST_P(RangeValueFloatLerp, TheLerpValueMovesFromMinToMaxWithTClampedToZeroToOne) {
    RangeValueFloat range{2, 4};
    EXPECT_FLOAT_EQ(range.GetLerpValue(GetParam().t), GetParam().expected);
}

// A t of 0.25 gives 2 + 0.25 * (4 - 2) = 2.5. A t of 1.5 is clamped to 1 and gives 4, and -1 is
// clamped to 0 and gives 2.
INSTANTIATE_TEST_SUITE_P(Times, RangeValueFloatLerp,
                         ::testing::Values(LerpCase{0, 2}, LerpCase{0.25f, 2.5f}, LerpCase{1, 4}, LerpCase{1.5f, 4},
                                           LerpCase{-1, 2}),
                         engine::testing::PrintedName());

TEST(RangeValueTest, BothRecordsReadMinAndMaxByName) {
    RangeValueInt whole;
    RangeValueFloat real;
    std::string error;
    EXPECT_TRUE(engine::ReadJsonInto(R"({"Min": -2, "Max": 7})", whole, "ranges.json", &error)) << error;
    EXPECT_TRUE(engine::ReadJsonInto(R"({"Min": 0.5, "Max": 1.25})", real, "ranges.json", &error)) << error;
    EXPECT_EQ(whole.Min, -2);
    EXPECT_EQ(whole.Max, 7);
    // 0.5 and 1.25 are exact in binary, so no tolerance is needed.
    EXPECT_EQ(real.Min, 0.5f);
    EXPECT_EQ(real.Max, 1.25f);
}

} // namespace
