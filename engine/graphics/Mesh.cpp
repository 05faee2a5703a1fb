/*
 * Gives meshes their identity and keeps version and bounds in step with the arrays, so that a
 * renderer can tell when to upload again.
 */
#include "engine/graphics/Mesh.h"

#include <atomic>

namespace engine {

namespace {
// Ids start at 1, so 0 is never handed out; the atomic counter keeps them distinct across threads.
uint64_t NextMeshId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}
} // namespace

Mesh::Mesh() : _id(NextMeshId()) {}

Mesh::Mesh(const Mesh& other)
    : positions(other.positions), normals(other.normals), uvs(other.uvs), indices(other.indices),
      _id(NextMeshId()), _version(other._version), _bounds(other._bounds) {}

// The target keeps its own id and moves its version on, so a renderer sees the same mesh with new
// contents. Self-assignment changes nothing and leaves the version alone.
Mesh& Mesh::operator=(const Mesh& other) {
    if (this == &other) return *this;
    positions = other.positions;
    normals = other.normals;
    uvs = other.uvs;
    indices = other.indices;
    Changed();
    return *this;
}

void Mesh::Changed() {
    _bounds = Bounds::Of(positions);
    ++_version;
}

} // namespace engine
