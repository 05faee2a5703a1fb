// Primitive meshes: counts that follow from their faces, flat shading, outward faces, and a size
// that fills the asked-for box.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "MeshChecks.h"
#include "engine/graphics/PrimitiveMesh.h"

namespace engine::testing {
namespace {

struct PrimitiveCase {
    const char* name;
    PrimitiveKind kind;
    Vec3 size;
    int segments;
    int vertices;   // flat shading: a quad face has 4 vertices, a triangle face 3
    int triangles;
};

// n sides around: a cylinder has two caps of n triangles and n side quads; a sphere of n sides has
// n / 2 bands, the two at the poles made of triangles; a capsule of n sides has n / 4 bands per cap
// and one straight band between them.
const PrimitiveCase kCases[] = {
    {"Box", PrimitiveKind::Box, {2, 1, 3}, 12, 6 * 4, 6 * 2},
    {"Plane", PrimitiveKind::Plane, {10, 0, 20}, 12, 4, 2},
    {"Cylinder", PrimitiveKind::Cylinder, {1, 2, 1}, 8, 2 * 8 * 3 + 8 * 4, 2 * 8 + 8 * 2},
    {"Sphere", PrimitiveKind::Sphere, {1, 1, 1}, 12, 2 * 12 * 3 + 4 * 12 * 4, 2 * 12 + 4 * 12 * 2},
    {"Capsule", PrimitiveKind::Capsule, {1, 3, 1}, 8, 2 * 8 * 3 + (2 * 2 + 1 - 2) * 8 * 4, 2 * 8 + 3 * 8 * 2},
    {"TooFewSegments", PrimitiveKind::Cylinder, {1, 1, 1}, 1, 2 * 3 * 3 + 3 * 4, 2 * 3 + 3 * 2},
};

class Primitives : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(Primitives, HaveTheFacesTheirShapeNeeds) {
    const PrimitiveCase& c = GetParam();
    Mesh mesh = MakePrimitive(c.kind, c.size, c.segments);
    EXPECT_EQ(mesh.VertexCount(), c.vertices);
    EXPECT_EQ(mesh.TriangleCount(), c.triangles);
}

TEST_P(Primitives, AreFlatShadedWithUnitNormals) { ExpectFlatShadedAndWellFormed(MakePrimitive(GetParam().kind, GetParam().size, GetParam().segments)); }

TEST_P(Primitives, FaceOutwards) {
    const PrimitiveCase& c = GetParam();
    Mesh mesh = MakePrimitive(c.kind, c.size, c.segments);
    if (c.kind == PrimitiveKind::Plane) {
        for (Vec3 n : mesh.normals) EXPECT_EQ(n, Vec3(0, 1, 0));
    } else if (c.kind == PrimitiveKind::Capsule) {
        // Every face of a capsule looks away from the nearest point of its axis segment.
        float inner = c.size.y / 2 - c.size.x / 2;
        ExpectFacesPointAwayFrom(mesh, [&](Vec3 p) { return Vec3(0, std::clamp(p.y, -inner, inner), 0); });
    } else {
        ExpectFacesPointAwayFrom(mesh, [](Vec3) { return Vec3(0); });
    }
}

TEST_P(Primitives, FillTheirSizeCentredOnTheOrigin) {
    const PrimitiveCase& c = GetParam();
    Mesh mesh = MakePrimitive(c.kind, c.size, c.segments);
    Vec3 half = c.size * 0.5f;
    // Round shapes reach their full width only at their corners: at least cos(180° / sides) of it.
    float roundness = c.kind == PrimitiveKind::Box || c.kind == PrimitiveKind::Plane ? 1.0f : std::cos(Pi / std::max(3, c.segments));
    for (int axis : {0, 2})
        for (float reach : {mesh.bounds().max[axis], -mesh.bounds().min[axis]}) {
            EXPECT_LE(reach, half[axis] + 1e-5f);
            EXPECT_GE(reach, half[axis] * roundness - 1e-5f);
        }
    float height = c.kind == PrimitiveKind::Plane ? 0.0f : half.y;
    EXPECT_NEAR(mesh.bounds().max.y, height, 1e-5f);
    EXPECT_NEAR(mesh.bounds().min.y, -height, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Primitives, ::testing::ValuesIn(kCases), [](const auto& info) { return std::string(info.param.name); });

TEST(SharedPrimitives, AreOneMeshPerKindSizeAndSegments) {
    auto a = SharedPrimitive(PrimitiveKind::Sphere, Vec3(1), 12);
    EXPECT_EQ(SharedPrimitive(PrimitiveKind::Sphere, Vec3(1), 12), a);
    EXPECT_NE(SharedPrimitive(PrimitiveKind::Sphere, Vec3(2), 12), a);
    EXPECT_NE(SharedPrimitive(PrimitiveKind::Sphere, Vec3(1), 8), a);
    EXPECT_NE(SharedPrimitive(PrimitiveKind::Cylinder, Vec3(1), 12), a);
}

TEST(Meshes, ACopyIsANewMeshAndChangesBumpTheVersion) {
    Mesh mesh = MakePrimitive(PrimitiveKind::Box, Vec3(1), 0);
    Mesh copy = mesh;
    EXPECT_NE(copy.Id(), mesh.Id());
    uint64_t version = mesh.Version();
    mesh.positions[0] = Vec3(5, 0, 0);
    mesh.Changed();
    EXPECT_GT(mesh.Version(), version);
    EXPECT_EQ(mesh.bounds().max.x, 5.0f);
}

} // namespace
} // namespace engine::testing
