#include "engine/render/GlRenderer.h"

#include <string>

#include <epoxy/gl.h>

#include "engine/base/Log.h"
#include "engine/graphics/Camera.h"
#include "engine/render/EdgeFilter.h"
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

/// True for Mesa's and Google's renderers that draw on the CPU.
bool Software(const std::string& renderer) {
    for (const char* name : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
        if (renderer.find(name) != std::string::npos) return true;
    return false;
}
} // namespace

GlRenderer::GlRenderer(World& world, EdgeSmoothing smoothing) : _world(world), _es(!epoxy_is_desktop_gl()) {
    std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));  // "OpenGL ES 3.2 ..." or "4.5 ..."
    std::string device = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    Log::Info("Drawing with {}{} on {}", _es ? "" : "OpenGL ", version, device);
    if (smoothing == EdgeSmoothing::ForDriver) smoothing = Software(device) ? EdgeSmoothing::Filter : EdgeSmoothing::Multisample;
    if (smoothing == EdgeSmoothing::Multisample) _multisample = std::make_unique<MultisampleTarget>(kSamples);
    if (!_multisample || !_multisample->samples()) {
        _multisample.reset();
        _filter = std::make_unique<EdgeFilter>(_es);
    }
    _meshes = std::make_unique<GpuMeshCache>();
    _textures = std::make_unique<TextureCache>(world.app().contentPath);
    _texts = std::make_unique<TextCache>(world.app().contentPath);
    _batch = std::make_unique<TriangleBatch>(_es);
    _scene = std::make_unique<SceneRenderer>(_es, *_meshes, *_textures, *_batch);
    _ui = std::make_unique<UiRenderer>(*_textures, *_texts, *_batch);
}

GlRenderer::~GlRenderer() = default;

void GlRenderer::BeginView(int width, int height) {
    if (_multisample) {
        _multisample->Begin(width, height);
        if (_multisample->samples()) return;
        _multisample.reset();  // its framebuffer failed on this driver
        _filter = std::make_unique<EdgeFilter>(_es);
    }
    _filter->Begin(width, height);
}

void GlRenderer::Render() {
    _stats = RenderStats{};
    const int width = _world.app().screenWidth, height = _world.app().screenHeight;
    const int frame = _world.time().frameCount;
    BeginView(width, height);
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    const std::vector<Camera*> cameras = Camera::allCameras(_world);
    const Color background = cameras.empty() ? Color(0, 0, 0, 1) : cameras.front()->backgroundColor;
    glClearColor(background.r, background.g, background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (Camera* camera : cameras) {
        if (_stats.cameras > 0) glClear(GL_DEPTH_BUFFER_BIT);
        _scene->Draw(_world, *camera, frame, _stats);
        ++_stats.cameras;
    }
    if (_multisample) _multisample->End();
    else _filter->End();
    _ui->Draw(_world, width, height, frame, _stats);
    _meshes->Collect(frame, kKeepUnusedFrames);
    _texts->Collect(frame, kKeepUnusedFrames);
    // Hands the frame to the driver now: a context that is never swapped to a screen (off-screen
    // runs) would otherwise keep queuing frames, and their buffers, without end.
    glFlush();
}

} // namespace engine
