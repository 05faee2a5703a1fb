#include "engine/render/GlRenderer.h"

#include <string>

#include <epoxy/gl.h>

#include "engine/base/Log.h"
#include "engine/graphics/Camera.h"
#include "engine/render/GpuMeshCache.h"
#include "engine/render/MultisampleTarget.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TriangleBatch.h"
#include "engine/render/UiRenderer.h"

namespace engine {

namespace {
/// Frames a GPU copy outlives its last use.
constexpr int kKeepUnusedFrames = 300;
/// Samples a pixel of the 3D view.
constexpr int kSamples = 4;
} // namespace

GlRenderer::GlRenderer(World& world) : _world(world) {
    const bool es = !epoxy_is_desktop_gl();
    std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));  // "OpenGL ES 3.2 ..." or "4.5 ..."
    Log::Info("Drawing with {}{} on {}", es ? "" : "OpenGL ", version, reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    _multisample = std::make_unique<MultisampleTarget>(kSamples);
    _meshes = std::make_unique<GpuMeshCache>();
    _textures = std::make_unique<TextureCache>(world.app().contentPath);
    _texts = std::make_unique<TextCache>(world.app().contentPath);
    _batch = std::make_unique<TriangleBatch>(es);
    _scene = std::make_unique<SceneRenderer>(es, *_meshes, *_textures, *_batch);
    _ui = std::make_unique<UiRenderer>(*_textures, *_texts, *_batch);
}

GlRenderer::~GlRenderer() = default;

void GlRenderer::Render() {
    _stats = RenderStats{};
    const int width = _world.app().screenWidth, height = _world.app().screenHeight;
    const int frame = _world.time().frameCount;
    _multisample->Begin(width, height);
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (Camera* camera : Camera::allCameras(_world)) {
        if (_stats.cameras == 0) {
            const Color& bg = camera->backgroundColor;
            glClearColor(bg.r, bg.g, bg.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else {
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        _scene->Draw(_world, *camera, frame, _stats);
        ++_stats.cameras;
    }
    _multisample->End();
    _ui->Draw(_world, width, height, frame, _stats);
    _meshes->Collect(frame, kKeepUnusedFrames);
    _texts->Collect(frame, kKeepUnusedFrames);
    // Hands the frame to the driver now: a context that is never swapped to a screen (off-screen
    // runs) would otherwise keep queuing frames, and their buffers, without end.
    glFlush();
}

} // namespace engine
