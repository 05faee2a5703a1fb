#include "engine/render/SceneRenderer.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/anim/ParticleEffect.h"
#include "engine/app/World.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/BlobShadow.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Frustum.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/RimLight.h"
#include "engine/render/GpuMeshCache.h"
#include "engine/render/Shaders.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TriangleBatch.h"

namespace engine {

/// The scene-wide light and fog of this frame.
struct SceneRenderer::Environment {
    Vec3 ambient{0};
    Vec3 lightDirection{0, -1, 0};
    Vec3 lightColor{0};
    bool fog = false;
    float fogStart = 0;
    float fogEnd = 1;
    Vec3 fogColor{0};

    Vec3 forward{0, 0, 1};  // the camera's

    Environment(World& world, const RenderSettings& defaults, Vec3 cameraForward) : forward(cameraForward) {
        const RenderSettings* settings = &defaults;
        for (RenderSettings* s : world.FindAll<RenderSettings>())
            if (s->enabled()) {
                settings = s;
                break;
            }
        ambient = Vec3(settings->ambientColor);
        fog = settings->fog;
        fogStart = settings->fogStart;
        fogEnd = std::max(settings->fogEnd, settings->fogStart + 1e-3f);
        fogColor = Vec3(settings->fogColor);
        for (Light* light : world.FindAll<Light>())
            if (light->enabled()) {
                lightDirection = light->direction();
                lightColor = Vec3(light->color) * light->intensity;
                break;
            }
    }
    /// How much fog covers a point this far from the camera along its forward axis, as the mesh
    /// shader has it.
    float FogAt(float depth) const {
        if (!fog) return 0;
        return SmoothStep01((depth - fogStart) / (fogEnd - fogStart));
    }
};

SceneRenderer::SceneRenderer(bool es, GpuMeshCache& meshes, TextureCache& textures, TriangleBatch& batch)
    : _plain("mesh", ShaderSource(kMeshVertexShader, es).c_str(), ShaderSource(kMeshFragmentShader, es).c_str()),
      _textured("textured mesh", ShaderSource(kMeshVertexShader, es, "#define TEXTURED\n").c_str(),
                ShaderSource(kMeshFragmentShader, es, "#define TEXTURED\n").c_str()),
      _meshes(meshes), _textures(textures), _batch(batch) {
    FrameUniforms::Attach(_plain.id());
    FrameUniforms::Attach(_textured.id());
    _textured.Use();
    glUniform1i(_textured.Uniform("uTexture"), 0);
}

void SceneRenderer::Draw(World& world, const Camera& camera, int frame, RenderStats& stats) {
    _viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    _cameraPosition = camera.transform()->position();
    const Vec3 forward = camera.transform()->forward();
    const Frustum frustum(_viewProjection);
    const Environment environment(world, _defaults, forward);

    _solid.clear();
    _seeThrough.clear();
    CollectRims(world);
    for (Renderer* renderer : world.FindAll<Renderer>()) {
        if (!renderer->enabled() || _static.Take(*renderer)) continue;
        const Mesh* mesh = renderer->GetMesh();
        if (!mesh || mesh->indices.empty()) continue;
        glm::mat4 matrix = renderer->MeshToWorldMatrix();
        Bounds bounds = mesh->bounds().Transformed(matrix);
        if (!frustum.Intersects(bounds)) {
            ++stats.meshesCulled;
            continue;
        }
        auto rim = _rims.find(renderer);
        Queue(*mesh, renderer->material, matrix, bounds, rim == _rims.end() ? Vec4(0, 0, 0, 1) : rim->second);
    }
    stats.meshesCulled += _static.Collect(frustum, [this](Renderer& renderer, const Mesh& mesh, const glm::mat4& matrix, const Bounds& bounds) {
        auto rim = _rims.find(&renderer);
        Queue(mesh, renderer.material, matrix, bounds, rim == _rims.end() ? Vec4(0, 0, 0, 1) : rim->second);
    });
    // Solid ones: the instances of one mesh and texture together, those of the mesh nearest to the
    // camera first, each near to far, so that hidden surfaces mostly fail the depth test before
    // they are shaded. See-through ones: far to near, as they blend.
    std::sort(_solid.begin(), _solid.end(), [](const Queued& a, const Queued& b) { return a.distance < b.distance; });
    _groups.clear();
    for (Queued& item : _solid) item.group = _groups.try_emplace(GroupKey(item), _groups.size()).first->second;
    std::stable_sort(_solid.begin(), _solid.end(), [](const Queued& a, const Queued& b) { return a.group < b.group; });
    std::sort(_seeThrough.begin(), _seeThrough.end(), [](const Queued& a, const Queued& b) { return a.distance > b.distance; });
    _instances.Clear();
    for (const std::vector<Queued>* queue : {&_solid, &_seeThrough})
        for (const Queued& item : *queue)
            _instances.Add(item.matrix, NormalMatrix(glm::mat3(item.matrix)), *item.material, item.rim);
    _instances.Upload();

    _frame.Upload(FrameUniforms::Block{_viewProjection, Vec4(_cameraPosition, 1), Vec4(forward, 0), Vec4(environment.lightDirection, 0),
                                       Vec4(environment.lightColor, 0), Vec4(environment.ambient, 0),
                                       Vec4(environment.fogStart, environment.fogEnd, environment.fog ? 1.0f : 0.0f, 0),
                                       Vec4(environment.fogColor, 0)});
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    DrawRuns(_solid, 0, frame, stats);

    // Everything after the solid meshes blends over them and leaves the depth buffer alone.
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawShadows(world, environment, stats);
    glEnable(GL_CULL_FACE);
    DrawRuns(_seeThrough, _solid.size(), frame, stats);
    DrawParticles(world, camera, stats);
    glDepthMask(GL_TRUE);
}

void SceneRenderer::Queue(const Mesh& mesh, const Material& material, const glm::mat4& matrix, const Bounds& bounds, Vec4 rim) {
    Queued item{&mesh, &material, matrix, glm::distance(bounds.Center(), _cameraPosition), rim, glm::determinant(glm::mat3(matrix)) < 0, 0};
    (material.color.a < 1 ? _seeThrough : _solid).push_back(item);
}

SceneRenderer::Key SceneRenderer::GroupKey(const Queued& item) { return Key{item.mesh->Id(), item.material->texture, item.mirrored}; }

void SceneRenderer::DrawRuns(const std::vector<Queued>& queue, size_t firstInstance, int frame, RenderStats& stats) {
    for (size_t first = 0; first < queue.size();) {
        const Key key = GroupKey(queue[first]);
        size_t end = first + 1;
        while (end < queue.size() && GroupKey(queue[end]) == key) ++end;
        // Meshes are wound clockwise seen from the front (Mesh.h); a mirrored matrix turns that around.
        glFrontFace(key.mirrored ? GL_CCW : GL_CW);
        const bool textured = !key.texture.empty();
        (textured ? _textured : _plain).Use();
        if (textured) {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, _textures.Get(key.texture).id);
        }
        const GpuMeshCache::GpuMesh& gpu = _meshes.Get(*queue[first].mesh, frame);
        glBindVertexArray(gpu.vertexArray);
        _instances.Point(firstInstance + first);
        glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(end - first));
        glBindVertexArray(0);
        ++stats.drawCalls;
        stats.meshesDrawn += static_cast<int>(end - first);
        first = end;
    }
}

void SceneRenderer::CollectRims(World& world) {
    _rims.clear();
    for (RimLight* rim : world.FindAll<RimLight>()) {
        if (!rim->enabled()) continue;
        Vec4 value(Vec3(rim->color) * std::max(rim->intensity, 0.0f), std::max(rim->power, 0.1f));
        for (Renderer* renderer : rim->gameObject()->GetComponentsInChildren<Renderer>()) _rims.emplace(renderer, value);
    }
}

glm::mat3 SceneRenderer::NormalMatrix(const glm::mat3& m) {
    // The cofactor matrix: the inverse transpose scaled by the determinant, so it stays defined for
    // objects flattened to zero along an axis (a sprite scaled to 0 in depth keeps its facing).
    // The sign keeps normals pointing out of mirrored objects; the shader normalises the length.
    glm::mat3 cofactor(glm::cross(m[1], m[2]), glm::cross(m[2], m[0]), glm::cross(m[0], m[1]));
    return glm::determinant(m) < 0 ? -cofactor : cofactor;
}

namespace {
/// How far above its ground height a blob shadow lies (world units): over the ground's own surface
/// and over the thin layers laid on it (a road, a kerb's foot, paint), so those do not hide it.
constexpr float kShadowLift = 0.1f;
} // namespace

void SceneRenderer::DrawShadows(World& world, const Environment& environment, RenderStats& stats) {
    glDisable(GL_CULL_FACE);
    // Lifted a little and pulled towards the camera in depth, so the disc never fights the ground.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, -4);
    _batch.Begin(_viewProjection, &stats.drawCalls);
    _batch.SetTexture(_textures.ShadowSpot().id);
    for (BlobShadow* shadow : world.FindAll<BlobShadow>()) {
        if (!shadow->enabled()) continue;
        Vec3 centre = shadow->GroundPoint() + Vec3(0, kShadowLift, 0);
        float alpha = shadow->CurrentOpacity() * (1 - environment.FogAt(glm::dot(centre - _cameraPosition, environment.forward)));
        if (alpha <= 0) continue;
        Color color(0, 0, 0, alpha);
        float r = shadow->radius;
        _batch.AddQuad({centre + Vec3(-r, 0, -r), Vec2(0, 0), color}, {centre + Vec3(-r, 0, r), Vec2(0, 1), color},
                       {centre + Vec3(r, 0, r), Vec2(1, 1), color}, {centre + Vec3(r, 0, -r), Vec2(1, 0), color});
    }
    _batch.Flush();
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void SceneRenderer::DrawParticles(World& world, const Camera& camera, RenderStats& stats) {
    glDisable(GL_CULL_FACE);
    const Vec3 right = camera.transform()->right(), up = camera.transform()->up();
    _batch.Begin(_viewProjection, &stats.drawCalls);
    _batch.SetTexture(_textures.SoftSpot().id);
    for (ParticleEffect* effect : world.FindAll<ParticleEffect>()) {
        if (!effect->enabled()) continue;
        for (const Particle& particle : effect->Particles()) {
            Vec3 p = effect->WorldPosition(particle);
            Vec3 x = right * (particle.size * 0.5f), y = up * (particle.size * 0.5f);
            const Color& c = particle.color;
            _batch.AddQuad({p - x - y, Vec2(0, 0), c}, {p - x + y, Vec2(0, 1), c}, {p + x + y, Vec2(1, 1), c}, {p + x - y, Vec2(1, 0), c});
        }
    }
    _batch.Flush();
}

} // namespace engine
