/*
 * Keeps one vertex array with its two buffers per mesh id and hands it out ready to draw. Get
 * uploads when the entry is new or its version differs from the mesh's, then stamps the frame;
 * Collect later compares that stamp with the current frame and frees stale entries. The GL context
 * must be current for Get, Collect and the destructor, since each may create or delete GL objects.
 */
#include "engine/render/GpuMeshCache.h"

#include <vector>

#include "engine/graphics/Mesh.h"

namespace engine {

GpuMeshCache::~GpuMeshCache() {
    for (auto& [id, gpu] : _meshes) Free(gpu);
}

const GpuMeshCache::GpuMesh& GpuMeshCache::Get(const Mesh& mesh, int frame) {
    auto [it, added] = _meshes.try_emplace(mesh.Id());
    GpuMesh& gpu = it->second;
    // The version alone cannot decide for a new entry: its 0 is only the default, and there are no
    // buffers behind it yet.
    if (added || gpu.version != mesh.Version()) Upload(mesh, gpu);
    gpu.lastUsedFrame = frame;
    return gpu;
}

void GpuMeshCache::Collect(int frame, int unusedFrames) {
    for (auto it = _meshes.begin(); it != _meshes.end();) {
        // With unusedFrames 300, a mesh last drawn in frame 100 survives frame 400 and goes in
        // frame 401.
        if (frame - it->second.lastUsedFrame > unusedFrames) {
            Free(it->second);
            it = _meshes.erase(it);
        } else {
            ++it;
        }
    }
}

void GpuMeshCache::Upload(const Mesh& mesh, GpuMesh& gpu) {
    // A changed mesh keeps its GL names; glBufferData below replaces the contents, whatever the
    // new size.
    if (!gpu.vertexArray) {
        glGenVertexArrays(1, &gpu.vertexArray);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
    }
    // Interleaved: position (3 floats), normal (3), texture coordinates (2).
    std::vector<float> vertices;
    vertices.reserve(mesh.positions.size() * 8);
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        const Vec3& p = mesh.positions[i];
        // Normals and texture coordinates are read by the position's index, so both lists must be
        // at least as long as positions.
        const Vec3& n = mesh.normals[i];
        const Vec2& uv = mesh.uvs[i];
        vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    }
    glBindVertexArray(gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(), GL_STATIC_DRAW);
    // The vertex array records this binding, so it has to be made while the array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
    glBindVertexArray(0);
    gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
    gpu.version = mesh.Version();
}

void GpuMeshCache::Free(GpuMesh& gpu) {
    glDeleteBuffers(1, &gpu.vertexBuffer);
    glDeleteBuffers(1, &gpu.indexBuffer);
    glDeleteVertexArrays(1, &gpu.vertexArray);
}

} // namespace engine
