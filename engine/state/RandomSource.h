#pragma once
// RandomSource: the shared random source. The game draws from it and never seeds it; the runner
// (--seed) and tests do. Its own generator and distributions make runs repeat exactly on every machine.
#include <cstdint>

#include "engine/math/Math.h"

namespace engine {

/// A small, fast, portable generator (xoshiro128**) with the distributions the game uses.
class RandomSource {
public:
    explicit RandomSource(uint64_t seed = 0) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t NextU32();
    /// Integer in [a, b); a when a equals b; in (b, a] when b is below a.
    int Range(int a, int b);
    /// Float in [a, b], both ends included.
    float Range(float a, float b);
    /// Float in [0, 1], both ends included.
    float Value();
    /// A point inside the unit sphere (uniform).
    Vec3 InsideUnitSphere();

private:
    uint32_t _s[4];
};

} // namespace engine
