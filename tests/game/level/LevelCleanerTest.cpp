// The level cleaner: a road tile entering its volume lays one tile ahead; an obstacle entering it is
// destroyed; anything else is left alone.
#include <gtest/gtest.h>

#include "RoadFixture.h"
#include "engine/physics/BoxCollider.h"
#include "game/actors/Obstacle.h"
#include "game/level/LevelCleaner.h"

namespace road_testing {
namespace {

TEST_F(RoadFixture, TilesEnteringTheCleanerLayOneMoreEachAndObstaclesEnteringItAreDestroyed) {
    WriteConfig(R"("minOffsetX": 5, "maxOffsetX": 5, "minOffsetZ": 2, "maxOffsetZ": 2)",
                R"("obstaclesPerBlock": 1, "notDestroyableTemplates": [{"template": "templates/Cone"}])");
    const std::string tile = R"("tag": "Level", "components": [{"type": "BoxCollider", "center": [0, -1, 45], "size": [90, 1.6, 90]}])";
    WriteTemplate("A", "A", tile);
    WriteTemplate("B", "B", tile);
    WriteTemplate("Cone", "Cone", R"("tag": "Obstacle", "components": [{"type": "Obstacle"}, {"type": "BoxCollider", "isTrigger": true, "center": [0, 1, 0], "size": [1, 2, 1]}])");
    MakeWorld(3);
    Sources::LevelGenerator* generator = MakeGenerator({"templates/A", "templates/B"}, 3, 90, 42);
    engine::GameObject* bystander = world->CreateObject("Bystander");  // neither a tile nor an obstacle
    bystander->transform()->SetPosition(engine::Vec3(0, 1, -88));
    bystander->AddComponent<engine::BoxCollider>()->isTrigger = true;

    // A 20 x 4 x 4 volume below the first tile's far end (z −88): it overlaps tile 0 only.
    engine::GameObject* cleaner = world->CreateObject("Cleaner");
    cleaner->transform()->SetPosition(engine::Vec3(0, 0, -88));
    auto* volume = cleaner->AddComponent<engine::BoxCollider>();
    volume->isTrigger = true;
    volume->size = engine::Vec3(20, 4, 4);
    cleaner->AddComponent<Sources::LevelCleaner>()->levelGenerator = generator;
    world->Frames(3);
    EXPECT_EQ(generator->SectionCount(), 4);  // tile 0 entered once

    // Sweep the volume forward across the first tile's far edge (z 0), where its obstacle stands.
    engine::Ref<engine::Transform> obstacle = Tiles()[0]->children().at(0);
    ASSERT_NE(obstacle->GetComponent<Sources::Obstacle>(), nullptr);
    const engine::Vec3 at = obstacle->position();
    for (float z = -60; z <= 8; z += 2) {
        cleaner->transform()->SetPosition(engine::Vec3(at.x, 0, z));
        world->Frames(1);
    }
    EXPECT_EQ(generator->SectionCount(), 5);  // tile 1 entered at z 0
    EXPECT_FALSE(obstacle);
    EXPECT_TRUE(engine::Ref<engine::GameObject>(bystander));
}

} // namespace
} // namespace road_testing
