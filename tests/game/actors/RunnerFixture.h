#pragma once
// RunnerFixture: a content folder with a tuning record and a runner's animator, a world over it,
// and a runner built in code inside a group (the group under a "Street" object), as a level places
// him: his own animator, a bottle, a dead pose, footstep dust, and an obstacle trigger.
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/app/World.h"
#include "game/actors/BeerMan.h"
#include "game/actors/Obstacle.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace runner_testing {

class RunnerFixture : public ::testing::Test {
protected:
    RunnerFixture();
    ~RunnerFixture() override;

    /// Writes resources/Config.json with these top-level members (JSON text without braces) and one
    /// empty level row.
    void WriteConfig(const std::string& members);
    /// A world over the content folder, with this frame delta and seed.
    void MakeWorld(double frameDelta = 1.0 / 64.0, uint64_t seed = 1);
    /// A runner in the group at this local position; `setUp` sets his designer fields before he
    /// comes alive.
    Sources::BeerMan* MakeRunner(engine::Vec3 localPosition = engine::Vec3(0),
                                 const std::function<void(Sources::BeerMan&)>& setUp = {});
    /// An obstacle with a trigger volume at a world position, asking runners to step to `side`.
    Sources::Obstacle* MakeObstacle(engine::Vec3 position, Sources::EGetAroundState side, const std::string& tag = "Obstacle");
    /// The runner's local position after each of n frames.
    std::vector<engine::Vec3> Track(int frames);

    engine::testing::TempFolder content;
    std::unique_ptr<engine::testing::TestWorld> world;
    engine::Transform* street = nullptr;
    engine::Transform* group = nullptr;
    Sources::BeerMan* runner = nullptr;
    engine::ParticleEffect* dust = nullptr;
};

} // namespace runner_testing
