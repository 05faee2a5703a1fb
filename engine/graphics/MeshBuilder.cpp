/*
 * Appends triangles and quads with face normals to an internal mesh, then moves the arrays out in
 * one go. Faces without area are dropped before anything is appended, which keeps the arrays the
 * same length and the indices valid.
 */
#include "engine/graphics/MeshBuilder.h"

#include <glm/geometric.hpp>

namespace engine {

void MeshBuilder::AddTriangle(Vec3 a, Vec3 b, Vec3 c, Vec2 ua, Vec2 ub, Vec2 uc) {
    Vec3 cross = glm::cross(b - a, c - a);
    float length = glm::length(cross);
    // The length is twice the triangle's area. Written as a negated comparison, the test also
    // rejects NaN corners.
    if (!(length > 1e-12f)) return;
    Vec3 normal = cross / length;
    // Taken before the corners are pushed, so it is the index of the first new vertex.
    uint32_t first = static_cast<uint32_t>(_mesh.positions.size());
    for (Vec3 p : {a, b, c}) {
        _mesh.positions.push_back(p);
        _mesh.normals.push_back(normal);
    }
    for (Vec2 uv : {ua, ub, uc}) _mesh.uvs.push_back(uv);
    for (uint32_t i = 0; i < 3; ++i) _mesh.indices.push_back(first + i);
}

void MeshBuilder::AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec2 ua, Vec2 ub, Vec2 uc, Vec2 ud) {
    // A quad with a collapsed edge (at the pole of a sphere) is a single triangle.
    if (a == b || b == c || c == d || d == a) {
        // Whichever edge collapsed, one of these triangles has no area and AddTriangle drops it: a
        // == b loses the first, c == d the second.
        AddTriangle(a, b, c, ua, ub, uc);
        AddTriangle(a, c, d, ua, uc, ud);
        return;
    }
    // The cross product of the diagonals points the same way as cross(b - a, c - a) for a convex
    // quad, and its length is twice the quad's area.
    Vec3 cross = glm::cross(c - a, d - b);
    float length = glm::length(cross);
    if (!(length > 1e-12f)) return;
    Vec3 normal = cross / length;
    uint32_t first = static_cast<uint32_t>(_mesh.positions.size());
    for (Vec3 p : {a, b, c, d}) {
        _mesh.positions.push_back(p);
        _mesh.normals.push_back(normal);
    }
    for (Vec2 uv : {ua, ub, uc, ud}) _mesh.uvs.push_back(uv);
    // With 4 vertices already present, this adds 4, 5, 6 and 4, 6, 7.
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) _mesh.indices.push_back(first + i);
}

void MeshBuilder::BuildInto(Mesh& mesh) {
    mesh.positions = std::move(_mesh.positions);
    mesh.normals = std::move(_mesh.normals);
    mesh.uvs = std::move(_mesh.uvs);
    mesh.indices = std::move(_mesh.indices);
    mesh.Changed();
    // A moved-from vector is valid but its contents are unspecified, so it is cleared before the
    // builder is used again.
    _mesh.positions.clear();
    _mesh.normals.clear();
    _mesh.uvs.clear();
    _mesh.indices.clear();
}

Mesh MeshBuilder::Build() {
    Mesh mesh;
    BuildInto(mesh);
    return mesh;
}

} // namespace engine
