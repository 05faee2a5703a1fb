#pragma once
// VecNear: compares vectors component by component within a tolerance, naming both on failure.
//   EXPECT_TRUE(VecNear(t->position(), {1, 2, 3}));
#include <cmath>

#include <gtest/gtest.h>

#include "engine/math/Math.h"

namespace engine::testing {

inline ::testing::AssertionResult VecNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    for (int i = 0; i < 3; ++i)
        if (!(std::fabs(actual[i] - expected[i]) <= tolerance))
            return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") differs from ("
                                                 << expected.x << ", " << expected.y << ", " << expected.z << ") by more than "
                                                 << tolerance;
    return ::testing::AssertionSuccess();
}

} // namespace engine::testing
