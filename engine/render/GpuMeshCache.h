#pragma once
// GpuMeshCache: the GPU copies of meshes (vertex array, vertex and index buffers), one per mesh id,
// uploaded again when the mesh's version moves and freed when a mesh has not been drawn for a while.
#include <cstdint>
#include <unordered_map>

#include <epoxy/gl.h>

namespace engine {

class Mesh;

class GpuMeshCache {
public:
    struct GpuMesh {
        GLuint vertexArray = 0;
        GLuint vertexBuffer = 0;
        GLuint indexBuffer = 0;
        GLsizei indexCount = 0;
        uint64_t version = 0;
        int lastUsedFrame = 0;
    };

    GpuMeshCache() = default;
    ~GpuMeshCache();
    GpuMeshCache(const GpuMeshCache&) = delete;
    GpuMeshCache& operator=(const GpuMeshCache&) = delete;

    /// The GPU copy of mesh, uploaded first when it is new or changed; marks it used this frame.
    const GpuMesh& Get(const Mesh& mesh, int frame);
    /// Frees the copies not used during the last unusedFrames frames.
    void Collect(int frame, int unusedFrames);

private:
    static void Upload(const Mesh& mesh, GpuMesh& gpu);
    static void Free(GpuMesh& gpu);
    std::unordered_map<uint64_t, GpuMesh> _meshes;
};

} // namespace engine
