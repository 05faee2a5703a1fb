#pragma once
// TestWorld: a world for tests, built in code or from a JSON snippet, stepped with a fixed delta.
#include <string>

#include "engine/app/World.h"

namespace engine::testing {

class TestWorld : public World {
public:
    /// A world with a fixed frame delta (seconds of real time) and the shared random source seeded.
    explicit TestWorld(double frameDelta = 1.0 / 60.0, uint64_t seed = 1);
    /// Runs n frames of the fixed delta.
    void Frames(int n = 1);
    /// Runs frames until `seconds` of real time have passed (rounded up to whole frames).
    void RunSeconds(double seconds);
    double frameDelta;
};

} // namespace engine::testing
