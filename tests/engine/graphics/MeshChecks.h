#pragma once
// Checks shared by the mesh tests: arrays that agree, unit normals, flat faces wound to match their
// normals, and faces turned away from a point inside.
#include <functional>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/graphics/Mesh.h"

namespace engine::testing {

/// Calls fn with the corners and the stored normal of each triangle.
inline void ForEachTriangle(const Mesh& mesh, const std::function<void(Vec3, Vec3, Vec3, Vec3)>& fn) {
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        fn(mesh.positions[a], mesh.positions[b], mesh.positions[c], mesh.normals[a]);
    }
}

/// Every array has one entry per vertex, indices are in range, normals have unit length, and each
/// triangle's three vertices carry its own face normal: cross(b - a, c - a), so the corners run
/// clockwise seen from the side the normal points to.
inline void ExpectFlatShadedAndWellFormed(const Mesh& mesh) {
    ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
    ASSERT_EQ(mesh.uvs.size(), mesh.positions.size());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    for (uint32_t index : mesh.indices) ASSERT_LT(index, mesh.positions.size());
    for (Vec3 n : mesh.normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-5f);
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        Vec3 face = glm::normalize(glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]));
        for (uint32_t v : {a, b, c}) EXPECT_GT(glm::dot(mesh.normals[v], face), 0.9999f) << "triangle " << i / 3;
    }
}

/// Every face looks away from `inside`, with the point `inside(centroid)` gives for each face.
inline void ExpectFacesPointAwayFrom(const Mesh& mesh, const std::function<Vec3(Vec3)>& inside) {
    int index = 0;
    ForEachTriangle(mesh, [&](Vec3 a, Vec3 b, Vec3 c, Vec3 normal) {
        Vec3 centroid = (a + b + c) / 3.0f;
        EXPECT_GT(glm::dot(normal, centroid - inside(centroid)), 0.0f) << "triangle " << index;
        ++index;
    });
}

} // namespace engine::testing
