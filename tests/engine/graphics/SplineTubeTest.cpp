// Tubes bent along a spline: the mesh's shape, and the SplineTube component rebuilding it when the
// spline changes (and only then), in the spline's space, listening only while it is enabled.
#include "engine/graphics/SplineTube.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "MeshChecks.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/TubeMesh.h"
#include "engine/motion/Spline.h"
#include "support/TestWorld.h"

namespace engine::testing {
namespace {

/// A straight segment along +Z from z = 0 to z = length.
std::vector<SplineNode> Straight(float length) {
    return {{{0, 0, 0}, {0, 0, 1}}, {{0, 0, length}, {0, 0, length + 1}}};
}

class Tubes : public ::testing::Test {
protected:
    Spline* AddSpline(GameObject* go, std::vector<SplineNode> nodes) {
        auto* spline = go->AddComponent<Spline>();
        spline->SetNodes(std::move(nodes));
        return spline;
    }
    TestWorld world;
};

TEST_F(Tubes, AStraightSplineGivesARoundPipeOfTheRadiusClosedAtBothEnds) {
    Spline* spline = AddSpline(world.CreateObject("Arm"), Straight(4));
    Mesh mesh;
    BuildTube(*spline, 0.5f, 6, 4, mesh);

    // 4 steps of 6 side quads, and a fan of 6 triangles at each end.
    EXPECT_EQ(mesh.VertexCount(), 4 * 6 * 4 + 2 * 6 * 3);
    ExpectFlatShadedAndWellFormed(mesh);
    ExpectFacesPointAwayFrom(mesh, [](Vec3 p) { return Vec3(0, 0, std::clamp(p.z, 0.01f, 3.99f)); });
    for (Vec3 p : mesh.positions) {
        float fromAxis = glm::length(Vec2(p.x, p.y));
        EXPECT_TRUE(std::abs(fromAxis - 0.5f) < 1e-4f || fromAxis < 1e-4f) << "vertex at " << fromAxis << " from the axis";
    }
    EXPECT_NEAR(mesh.bounds().min.z, 0.0f, 1e-5f);
    EXPECT_NEAR(mesh.bounds().max.z, 4.0f, 1e-5f);
    EXPECT_NEAR(mesh.bounds().max.x, 0.5f, 1e-5f);
}

TEST_F(Tubes, ATubeThatTurnsUprightDoesNotTwist) {
    // An arch standing on its two ends: there the curve runs along the spline's up vector.
    Spline* spline = AddSpline(world.CreateObject("Arch"), {{{-3, 0, 0}, {-3, 3, 0}}, {{0, 4, 0}, {2, 4, 0}}, {{3, 0, 0}, {3, -3, 0}}});
    const float radius = 0.2f;
    const int sides = 8, samples = 40;
    Mesh mesh;
    BuildTube(*spline, radius, sides, samples, mesh);
    ExpectFlatShadedAndWellFormed(mesh);

    // Untwisted, a side triangle spans one step along the curve and one corner around it; a ring
    // turned against its neighbour stretches the triangles joining them.
    float step = 0;
    for (int i = 0; i < 2 * samples; ++i)
        step = std::max(step, glm::distance(spline->GetSample(i / float(samples)).location, spline->GetSample((i + 1) / float(samples)).location));
    float around = 2 * radius * std::sin(Pi / sides);
    float longest = std::sqrt(around * around + (step + around) * (step + around));
    ForEachTriangle(mesh, [&](Vec3 a, Vec3 b, Vec3 c, Vec3) {
        EXPECT_LE(std::max({glm::distance(a, b), glm::distance(b, c), glm::distance(c, a)}), longest);
    });
}

TEST_F(Tubes, ASplineWithFewerThanTwoNodesGivesNoTriangles) {
    Spline* spline = AddSpline(world.CreateObject("Arm"), {{{0, 0, 0}, {0, 0, 1}}});
    Mesh mesh;
    BuildTube(*spline, 0.5f, 6, 4, mesh);
    EXPECT_EQ(mesh.TriangleCount(), 0);
}

TEST_F(Tubes, TheTubeIsRebuiltWhenItsSplineChangesAndOnlyThen) {
    GameObject* arm = world.CreateObject("Arm");
    Spline* spline = AddSpline(arm, Straight(4));
    auto* tube = arm->AddComponent<SplineTube>();

    const Mesh* mesh = tube->GetMesh();
    ASSERT_NE(mesh, nullptr);
    uint64_t built = mesh->Version();
    EXPECT_EQ(tube->GetMesh()->Version(), built);
    EXPECT_NEAR(mesh->bounds().max.z, 4.0f, 1e-4f);

    spline->SetNode(1, {{3, 0, 8}, {3, 0, 9}});
    world.Frames(1);
    EXPECT_GT(tube->GetMesh()->Version(), built);
    EXPECT_NEAR(tube->GetMesh()->bounds().max.z, 8.0f, 1e-4f);
    EXPECT_NEAR(tube->GetMesh()->bounds().max.x, 3.0f + tube->radius, 1e-3f);
}

TEST_F(Tubes, ChangingTheRadiusRebuildsTheTube) {
    GameObject* arm = world.CreateObject("Arm");
    AddSpline(arm, Straight(4));
    auto* tube = arm->AddComponent<SplineTube>();
    EXPECT_NEAR(tube->GetMesh()->bounds().max.x, 0.1f, 1e-5f);
    tube->radius = 0.3f;
    EXPECT_NEAR(tube->GetMesh()->bounds().max.x, 0.3f, 1e-5f);
}

TEST_F(Tubes, ATubeFollowsASplineOnAnotherObjectInThatObjectsSpace) {
    GameObject* path = world.CreateObject("Path");
    path->transform()->SetPosition(Vec3(10, 0, 0));
    Spline* spline = AddSpline(path, Straight(4));
    auto* tube = world.CreateObject("Arm")->AddComponent<SplineTube>();
    tube->spline = spline;

    Bounds bounds = tube->WorldBounds();
    EXPECT_NEAR(bounds.Center().x, 10.0f, 1e-4f);
    EXPECT_NEAR(bounds.Center().z, 2.0f, 1e-4f);
}

TEST_F(Tubes, ADisabledTubeStopsListeningAndCatchesUpWhenEnabled) {
    GameObject* arm = world.CreateObject("Arm");
    Spline* spline = AddSpline(arm, Straight(4));
    auto* tube = arm->AddComponent<SplineTube>();
    tube->GetMesh();
    EXPECT_EQ(spline->curveChanged.Count(), 1u);

    tube->SetEnabled(false);
    EXPECT_EQ(spline->curveChanged.Count(), 0u);
    spline->SetNode(1, {{0, 0, 6}, {0, 0, 7}});
    tube->SetEnabled(true);
    EXPECT_NEAR(tube->GetMesh()->bounds().max.z, 6.0f, 1e-4f);
}

TEST_F(Tubes, ADestroyedTubeNoLongerListensToItsSpline) {
    GameObject* path = world.CreateObject("Path");
    Spline* spline = AddSpline(path, Straight(4));
    GameObject* arm = world.CreateObject("Arm");
    auto* tube = arm->AddComponent<SplineTube>();
    tube->spline = spline;
    tube->GetMesh();
    ASSERT_EQ(spline->curveChanged.Count(), 1u);

    world.Destroy(arm);
    world.Frames(1);
    EXPECT_EQ(spline->curveChanged.Count(), 0u);
    spline->SetNode(1, {{0, 0, 6}, {0, 0, 7}});  // would reach the freed tube if it still listened
}

} // namespace
} // namespace engine::testing
