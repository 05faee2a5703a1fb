#pragma once
// RoadFixture: a content folder with a tuning record and small templates, a seeded world, and a
// road generator built in code over it (tiles, container, spline with two designer nodes).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/World.h"
#include "engine/data/Resources.h"
#include "engine/motion/Spline.h"
#include "game/app/Game.h"
#include "game/level/LevelGenerator.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace road_testing {

/// The direction a laid tile was turned to, read from its rotation about y.
Sources::ELevelGeneratorDirection DirectionOf(const engine::Transform* tile);

class RoadFixture : public ::testing::Test {
protected:
    RoadFixture();
    ~RoadFixture() override;

    /// Writes resources/Config.json: the given top-level members (JSON text without braces) and one row
    /// whose chances of safes, policemen and bystanders are 0.
    void WriteConfig(const std::string& members, const std::string& row);
    /// Writes templates/<name>.json: a bare object named `name` with these members (JSON text).
    void WriteTemplate(const std::string& file, const std::string& name, const std::string& members = "");
    /// A world seeded with `seed` over the content folder.
    void MakeWorld(uint64_t seed);
    /// A generator over these tile templates (content paths), created and awake; set up adds what a
    /// test needs before it wakes.
    Sources::LevelGenerator* MakeGenerator(const std::vector<std::string>& tilePaths, int initTemplates,
                                           float offset = 100, float horizontalOffset = 40,
                                           const std::function<void(Sources::LevelGenerator&)>& setUp = {});
    /// An inactive boss of 3 health with an inactive health bar.
    Sources::Boss* MakeBoss();
    /// The laid tiles in order.
    std::vector<engine::Transform*> Tiles() const;

    engine::testing::TempFolder content;
    std::unique_ptr<engine::testing::TestWorld> world;
    engine::Transform* container = nullptr;
    engine::Spline* spline = nullptr;
};

} // namespace road_testing
