/*
 * Turns frame counts and seconds into fixed-delta steps.
 */
#include "support/TestWorld.h"

#include <cmath>

namespace engine::testing {

TestWorld::TestWorld(double delta, uint64_t seed) : frameDelta(delta) { random().Seed(seed); }

void TestWorld::Frames(int n) {
    for (int i = 0; i < n; ++i) Step(frameDelta);
}

// Without the 1e-9, a quotient of 60.0000000001 would run 61 frames, not 60.
void TestWorld::RunSeconds(double seconds) { Frames(static_cast<int>(std::ceil(seconds / frameDelta - 1e-9))); }

} // namespace engine::testing
