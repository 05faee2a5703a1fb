// Static objects' renderers batched by static tree: the same picture as drawn one by one, their
// places taken in once, culled as a whole tree, and gone with their tree.
#include <gtest/gtest.h>

#include "RenderTest.h"

namespace engine::testing {
namespace {

class StaticBatches : public RenderTest {
protected:
    /// A tile of eight boxes of different sizes in two colours, turned, one scaled, seen from
    /// above and behind.
    GameObject* BuildTile() {
        AddCamera(Vec3(0, 6, -8), Vec3(0, 0, 2), Color(0, 0, 0, 1));
        AddSun();
        GameObject* tile = world.CreateObject("Tile");
        tile->transform()->SetPosition(Vec3(0.5f, 0, 1));
        tile->transform()->SetEulerAngles(Vec3(0, 30, 0));
        for (int i = 0; i < 8; ++i) {
            MeshRenderer* box = AddMesh("Box", PrimitiveKind::Box, Vec3(0), Vec3(0.5f + 0.1f * static_cast<float>(i), 0.6f, 0.7f),
                                        i % 2 ? Color(0.9f, 0.2f, 0.1f, 1) : Color(0.1f, 0.3f, 0.9f, 1));
            box->transform()->SetParent(tile->transform(), false);
            box->transform()->SetLocalPosition(Vec3(static_cast<float>(i % 4) * 1.6f - 2.4f, 0.3f, static_cast<float>(i / 4) * 2.0f));
            box->transform()->SetLocalEulerAngles(Vec3(0, 20.0f * static_cast<float>(i), 0));
            if (i == 5) box->transform()->SetLocalScale(Vec3(1.5f, 0.5f, 1));
        }
        return tile;
    }
};

/// How many pixels of two frames differ by more than a little.
int Differing(const Pixels& a, const Pixels& b) {
    int differing = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) differing += !Near(a.At(x, y), b.At(x, y), 3);
    return differing;
}

TEST_F(StaticBatches, AStaticTileLooksTheSameAndIsPlacedOnceForAll) {
    GameObject* tile = BuildTile();
    Pixels single = Frame();
    tile->SetStatic(true);
    Pixels batched = Frame();
    EXPECT_EQ(Differing(batched, single), 0);
    // Static objects never move: their meshes' places were taken in once, so even a tile moved
    // against the rules shows where it was.
    tile->transform()->SetPosition(Vec3(3, 0, 1));
    EXPECT_EQ(Differing(Frame(), single), 0);
}

TEST_F(StaticBatches, AStaticTileOutOfViewIsCulledWholeAndIsGoneWithItsObject) {
    GameObject* tile = BuildTile();
    tile->SetStatic(true);
    Frame();
    world.FindWithTag("MainCamera")->transform()->LookAt(Vec3(0, 0, -20));  // turned away
    Frame();
    EXPECT_EQ(renderer->stats().drawCalls, 0);
    EXPECT_EQ(renderer->stats().meshesCulled, 8);

    world.FindWithTag("MainCamera")->transform()->LookAt(Vec3(0, 0, 2));
    world.Destroy(tile);
    Pixels frame = Frame();
    EXPECT_EQ(renderer->stats().drawCalls, 0);
    EXPECT_TRUE(Near(frame.At(width / 2, height / 2), {0, 0, 0}, 2));
}

} // namespace
} // namespace engine::testing
