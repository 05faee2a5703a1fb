#pragma once
// RangeValueInt: a designer-set range of whole numbers, Min included, Max excluded.
#include "engine/data/Reflection.h"

namespace Sources {

struct RangeValueInt {
    int Min = 0;
    int Max = 0;

    static void Reflect(engine::Fields<RangeValueInt>& f) { f("Min", &RangeValueInt::Min)("Max", &RangeValueInt::Max); }

    /// A random whole number from Min to Max − 1, from the shared random source.
    int GetIntermediateRandomValue() const;
};

} // namespace Sources
