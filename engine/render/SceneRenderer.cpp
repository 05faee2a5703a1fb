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

    Environment(World& world, const RenderSettings& defaults) {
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
    /// How much fog covers a point this far from the camera, as the mesh shader has it.
    float FogAt(float distance) const {
        if (!fog) return 0;
        return SmoothStep01((distance - fogStart) / (fogEnd - fogStart));
    }
};

SceneRenderer::SceneRenderer(bool es, GpuMeshCache& meshes, TextureCache& textures, TriangleBatch& batch)
    : _shader("mesh", ShaderSource(kMeshVertexShader, es).c_str(), ShaderSource(kMeshFragmentShader, es).c_str()),
      _meshes(meshes), _textures(textures), _batch(batch) {
    _at = Locations{_shader.Uniform("uModel"),          _shader.Uniform("uNormalMatrix"),   _shader.Uniform("uViewProjection"),
                    _shader.Uniform("uUvTransform"),    _shader.Uniform("uColor"),          _shader.Uniform("uEmission"),
                    _shader.Uniform("uLightDirection"), _shader.Uniform("uLightColor"),     _shader.Uniform("uAmbient"),
                    _shader.Uniform("uCameraPosition"), _shader.Uniform("uFog"),            _shader.Uniform("uFogColor")};
    _shader.Use();
    glUniform1i(_shader.Uniform("uTexture"), 0);
}

void SceneRenderer::Draw(World& world, const Camera& camera, int frame, RenderStats& stats) {
    _viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    _cameraPosition = camera.transform()->position();
    const Frustum frustum(_viewProjection);
    const Environment environment(world, _defaults);

    _solid.clear();
    _seeThrough.clear();
    for (Renderer* renderer : world.FindAll<Renderer>()) {
        if (!renderer->enabled()) continue;
        const Mesh* mesh = renderer->GetMesh();
        if (!mesh || mesh->indices.empty()) continue;
        glm::mat4 matrix = renderer->MeshToWorldMatrix();
        Bounds bounds = mesh->bounds().Transformed(matrix);
        if (!frustum.Intersects(bounds)) {
            ++stats.meshesCulled;
            continue;
        }
        Queued item{renderer, matrix, glm::distance(bounds.Center(), _cameraPosition)};
        (renderer->material.color.a < 1 ? _seeThrough : _solid).push_back(item);
    }

    _shader.Use();
    glUniformMatrix4fv(_at.viewProjection, 1, GL_FALSE, glm::value_ptr(_viewProjection));
    glUniform3fv(_at.lightDirection, 1, glm::value_ptr(environment.lightDirection));
    glUniform3fv(_at.lightColor, 1, glm::value_ptr(environment.lightColor));
    glUniform3fv(_at.ambient, 1, glm::value_ptr(environment.ambient));
    glUniform3fv(_at.cameraPosition, 1, glm::value_ptr(_cameraPosition));
    glUniform3f(_at.fog, environment.fogStart, environment.fogEnd, environment.fog ? 1.0f : 0.0f);
    glUniform3fv(_at.fogColor, 1, glm::value_ptr(environment.fogColor));

    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // meshes are wound clockwise seen from the front (Mesh.h)
    glDisable(GL_BLEND);
    // Near to far, so that hidden surfaces fail the depth test before they are shaded.
    std::sort(_solid.begin(), _solid.end(), [](const Queued& a, const Queued& b) { return a.distance < b.distance; });
    for (const Queued& item : _solid) DrawMesh(item, frame, stats);

    // Everything after the solid meshes blends over them and leaves the depth buffer alone.
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawShadows(world, environment, stats);
    std::sort(_seeThrough.begin(), _seeThrough.end(), [](const Queued& a, const Queued& b) { return a.distance > b.distance; });
    _shader.Use();
    for (const Queued& item : _seeThrough) DrawMesh(item, frame, stats);
    DrawParticles(world, camera, stats);
    glDepthMask(GL_TRUE);
}

glm::mat3 SceneRenderer::NormalMatrix(const glm::mat3& m) {
    // The cofactor matrix: the inverse transpose scaled by the determinant, so it stays defined for
    // objects flattened to zero along an axis (a sprite scaled to 0 in depth keeps its facing).
    // The sign keeps normals pointing out of mirrored objects; the shader normalises the length.
    glm::mat3 cofactor(glm::cross(m[1], m[2]), glm::cross(m[2], m[0]), glm::cross(m[0], m[1]));
    return glm::determinant(m) < 0 ? -cofactor : cofactor;
}

void SceneRenderer::DrawMesh(const Queued& item, int frame, RenderStats& stats) {
    const Material& material = item.renderer->material;
    const GpuMeshCache::GpuMesh& gpu = _meshes.Get(*item.renderer->GetMesh(), frame);
    glm::mat3 normalMatrix = NormalMatrix(glm::mat3(item.matrix));
    glUniformMatrix4fv(_at.model, 1, GL_FALSE, glm::value_ptr(item.matrix));
    glUniformMatrix3fv(_at.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform4f(_at.uvTransform, material.textureScale.x, material.textureScale.y, material.textureOffset.x, material.textureOffset.y);
    glUniform4fv(_at.color, 1, glm::value_ptr(material.color));
    glUniform3f(_at.emission, material.emission.r, material.emission.g, material.emission.b);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _textures.Get(material.texture).id);
    glBindVertexArray(gpu.vertexArray);
    glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    ++stats.drawCalls;
    ++stats.meshesDrawn;
}

void SceneRenderer::DrawShadows(World& world, const Environment& environment, RenderStats& stats) {
    glDisable(GL_CULL_FACE);
    // Lifted a little and pulled towards the camera in depth, so the disc never fights the ground.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, -4);
    _batch.Begin(_viewProjection, &stats.drawCalls);
    _batch.SetTexture(_textures.SoftSpot().id);
    for (BlobShadow* shadow : world.FindAll<BlobShadow>()) {
        if (!shadow->enabled()) continue;
        Vec3 centre = shadow->GroundPoint() + Vec3(0, 0.01f, 0);
        float alpha = shadow->CurrentOpacity() * (1 - environment.FogAt(glm::distance(centre, _cameraPosition)));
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
