#pragma once
// RangeValueFloat: a designer-set range of numbers, both ends included.
#include "engine/data/Reflection.h"

namespace Sources {

struct RangeValueFloat {
    float Min = 0;
    float Max = 0;

    static void Reflect(engine::Fields<RangeValueFloat>& f) {
        f("Min", &RangeValueFloat::Min)("Max", &RangeValueFloat::Max);
    }

    /// A random number from Min to Max, both included, from the shared random source.
    float GetIntermediateRandomValue() const;
    /// Min + (Max − Min) · t, with t clamped to 0..1 first.
    float GetLerpValue(float t) const;
};

} // namespace Sources
