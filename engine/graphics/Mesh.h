#pragma once
// Mesh: triangles as a renderer uploads them: per-vertex positions, normals and texture
// coordinates, and three indices per triangle. Triangles are wound clockwise seen from their front
// (the engine's left-handed convention), so a face's normal is cross(b - a, c - a).
//
// Every mesh has an id for its whole life and a version that grows with each change, so a
// renderer keeps one GPU copy per id and uploads again when the version moved. After editing the
// arrays, call Changed().
#include <cstdint>
#include <vector>

#include "engine/graphics/Bounds.h"
#include "engine/math/Math.h"

namespace engine {

class Mesh {
public:
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;   // unit length, one per position
    std::vector<Vec2> uvs;       // one per position
    std::vector<uint32_t> indices;

    Mesh();
    /// A copy is a new mesh: it gets an id of its own.
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);
    Mesh(Mesh&&) noexcept = default;
    Mesh& operator=(Mesh&&) noexcept = default;

    uint64_t Id() const { return _id; }
    uint64_t Version() const { return _version; }
    /// The box around the positions, as of the last Changed().
    const Bounds& bounds() const { return _bounds; }
    int VertexCount() const { return static_cast<int>(positions.size()); }
    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }

    /// Recomputes the bounds and bumps the version; call after editing the arrays.
    void Changed();

private:
    uint64_t _id;
    uint64_t _version = 0;
    Bounds _bounds;
};

} // namespace engine
