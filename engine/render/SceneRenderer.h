#pragma once
// SceneRenderer: draws the 3D view of one camera: the lit meshes in view (solid ones first, near to
// far, then see-through ones far to near), the blob shadows, and the particles as quads facing the
// camera.
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include "engine/graphics/RenderSettings.h"
#include "engine/math/Math.h"
#include "engine/render/RenderStats.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

class Camera;
class GpuMeshCache;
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
        Renderer* renderer;
        glm::mat4 matrix;
        float distance;  // from the camera to the box's centre, for the drawing order
    };
    /// Turns mesh normals into world directions for a mesh-to-world matrix (any scale, even 0).
    static glm::mat3 NormalMatrix(const glm::mat3& meshToWorld);
    void DrawMesh(const Queued& item, int frame, RenderStats& stats);
    void DrawShadows(World& world, const Environment& environment, RenderStats& stats);
    void DrawParticles(World& world, const Camera& camera, RenderStats& stats);

    ShaderProgram _shader;
    struct Locations {
        int model, normalMatrix, viewProjection, uvTransform, color, emission, lightDirection, lightColor, ambient,
            cameraPosition, fog, fogColor;
    } _at;
    GpuMeshCache& _meshes;
    TextureCache& _textures;
    TriangleBatch& _batch;
    std::vector<Queued> _solid;
    std::vector<Queued> _seeThrough;
    const RenderSettings _defaults;  // the look of a scene without RenderSettings
    glm::mat4 _viewProjection{1};
    Vec3 _cameraPosition{0};
};

} // namespace engine
