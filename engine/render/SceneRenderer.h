#pragma once
// SceneRenderer: draws the 3D view of one camera: the lit meshes in view (solid ones first, near to
// far, then see-through ones far to near; with the rim of a RimLight on them or an ancestor), the
// blob shadows, and the particles as quads facing the camera. Static objects' renderers are culled
// by static tree, with what they need worked out once (StaticBatches); meshes drawn with the same
// mesh and texture are drawn together, in one instanced draw call (MeshInstances).
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include "engine/graphics/RenderSettings.h"
#include "engine/math/Math.h"
#include "engine/render/FrameUniforms.h"
#include "engine/render/MeshInstances.h"
#include "engine/render/RenderStats.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/StaticBatches.h"

namespace engine {

class Camera;
class GpuMeshCache;
class Mesh;
class Renderer;
class TextureCache;
class TriangleBatch;
class World;

class SceneRenderer {
public:
    /// Needs a current GL context; es: the context is GLES 3.0.
    SceneRenderer(bool es, GpuMeshCache& meshes, TextureCache& textures, TriangleBatch& batch);

    /// Draws what camera sees into the current framebuffer (its viewport set and cleared).
    void Draw(World& world, const Camera& camera, int frame, RenderStats& stats);

private:
    struct Environment;
    struct Queued {
        const Mesh* mesh;
        const Material* material;
        glm::mat4 matrix;
        float distance;  // from the camera to the box's centre, for the drawing order
        Vec4 rim;        // colour × intensity, power
        bool mirrored;   // the matrix turns the mesh inside out (a negative scale)
        size_t group;    // solid ones: the order of their mesh, texture and winding
    };
    /// What one instanced draw call shares: the mesh, the texture and which way the mesh's front
    /// faces wind on the screen.
    struct Key {
        uint64_t mesh;
        std::string texture;
        bool mirrored;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const {
            return std::hash<uint64_t>()(key.mesh) ^ std::hash<std::string>()(key.texture) ^ static_cast<size_t>(key.mirrored);
        }
    };
    static Key GroupKey(const Queued& item);
    /// Queues a mesh in view for drawing (solid or see-through by its material).
    void Queue(const Mesh& mesh, const Material& material, const glm::mat4& matrix, const Bounds& bounds, Vec4 rim);
    /// Draws each run of queued meshes with one key in a single instanced call; the queue's
    /// instances start at firstInstance.
    void DrawRuns(const std::vector<Queued>& queue, size_t firstInstance, int frame, RenderStats& stats);
    /// The rims of this frame's RimLights, by the renderers they reach.
    void CollectRims(World& world);
    /// Turns mesh normals into world directions for a mesh-to-world matrix (any scale, even 0).
    static glm::mat3 NormalMatrix(const glm::mat3& meshToWorld);
    void DrawShadows(World& world, const Environment& environment, RenderStats& stats);
    void DrawParticles(World& world, const Camera& camera, RenderStats& stats);

    ShaderProgram _plain;     // meshes without a texture
    ShaderProgram _textured;  // and with one
    FrameUniforms _frame;
    MeshInstances _instances;
    StaticBatches _static;
    GpuMeshCache& _meshes;
    TextureCache& _textures;
    TriangleBatch& _batch;
    std::vector<Queued> _solid;
    std::vector<Queued> _seeThrough;
    std::unordered_map<Key, size_t, KeyHash> _groups;
    std::unordered_map<const Renderer*, Vec4> _rims;
    const RenderSettings _defaults;  // the look of a scene without RenderSettings
    glm::mat4 _viewProjection{1};
    Vec3 _cameraPosition{0};
};

} // namespace engine
