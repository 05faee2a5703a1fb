#pragma once
// Random: the current world's shared random source (engine/state/RandomSource.h), as game code reads it.
#include <cstdint>

#include "engine/math/Math.h"

namespace engine {

class Random {
public:
    static int Range(int a, int b);
    static float Range(float a, float b);
    static float value();
    static Vec3 insideUnitSphere();
    /// Seeds the shared source. For the runner and tests only.
    static void InitState(uint64_t seed);
};

} // namespace engine
