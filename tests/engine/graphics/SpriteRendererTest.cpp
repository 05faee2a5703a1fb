// Sprites: a flat rectangle of the sprite's pixels over its pixels per unit, facing -Z.
#include "engine/graphics/SpriteRenderer.h"

#include <gtest/gtest.h>

#include "MeshChecks.h"
#include "engine/core/GameObject.h"
#include "support/TestWorld.h"

namespace engine::testing {
namespace {

TEST(SpriteRenderer, IsARectangleOfItsPixelsOverPixelsPerUnitFacingBackwards) {
    TestWorld world;
    auto* sprite = world.CreateObject("Sky")->AddComponent<SpriteRenderer>();
    sprite->spriteSize = {1024, 512};
    sprite->pixelsPerUnit = 100;
    EXPECT_EQ(sprite->WorldSize(), Vec2(10.24f, 5.12f));
    const Mesh* mesh = sprite->GetMesh();
    ASSERT_NE(mesh, nullptr);
    ExpectFlatShadedAndWellFormed(*mesh);
    EXPECT_EQ(mesh->bounds().min, Vec3(-5.12f, -2.56f, 0));
    EXPECT_EQ(mesh->bounds().max, Vec3(5.12f, 2.56f, 0));
    for (Vec3 n : mesh->normals) EXPECT_EQ(n, Vec3(0, 0, -1));
    // The image's bottom-left corner is at the rectangle's bottom-left.
    for (size_t i = 0; i < mesh->positions.size(); ++i)
        EXPECT_EQ(mesh->uvs[i], Vec2(mesh->positions[i].x > 0, mesh->positions[i].y > 0));

    sprite->pixelsPerUnit = 200;  // a change of fields rebuilds it
    EXPECT_EQ(sprite->GetMesh()->bounds().max, Vec3(2.56f, 1.28f, 0));
}

TEST(SpriteRenderer, WithoutAreaOrPixelsPerUnitThereIsNothingToDraw) {
    TestWorld world;
    auto* sprite = world.CreateObject("Empty")->AddComponent<SpriteRenderer>();
    for (auto [size, ppu] : {std::pair{Vec2(0, 100), 100.0f}, std::pair{Vec2(100, 100), 0.0f}, std::pair{Vec2(-5, 100), 100.0f}}) {
        sprite->spriteSize = size;
        sprite->pixelsPerUnit = ppu;
        EXPECT_EQ(sprite->GetMesh(), nullptr);
    }
}

} // namespace
} // namespace engine::testing
