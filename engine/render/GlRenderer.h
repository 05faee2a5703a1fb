#pragma once
// GlRenderer: the world system that draws each frame (step 8) with OpenGL into the current
// framebuffer, which covers the screen (ApplicationState screenWidth × screenHeight pixels):
//   1. the 3D view, into a frame of its own with its own depth buffer, smoothed into the current
//      framebuffer at its end (EdgeSmoothing: multisampled and resolved, MultisampleTarget, or
//      filtered, EdgeFilter): every enabled camera by depth (Camera::allCameras): the first clears
//      the screen to its background colour, later ones clear only depth and draw over
//      (SceneRenderer); with no camera, the screen is cleared to black;
//   2. the UI canvases over everything (UiRenderer), straight into the current framebuffer;
//   3. a flush, so that the driver starts on the frame whether or not it is ever shown.
// Meshes, textures and text stay on the GPU while they are drawn and are freed a few seconds after
// they were last drawn. It needs a current OpenGL 3.3 core or GLES 3.0 context for its whole life
// (a window backend makes one; tests make a hidden one).
//
// Implemented: perspective and orthographic cameras, primitive and generated meshes with base
// colour, texture and emission, one directional light with sky/ground ambient, distance fog, blob
// shadows, rim lights, smoothed edges of the 3D view, particles as camera-facing quads,
// see-through materials, frustum culling, images (plain, sprite, sliced, filled), text,
// canvas-group fading; draw calls counted per frame.
#include <memory>

#include "engine/app/World.h"
#include "engine/render/EdgeSmoothing.h"
#include "engine/render/RenderStats.h"

namespace engine {

class EdgeFilter;
class GpuMeshCache;
class MultisampleTarget;
class SceneRenderer;
class TextCache;
class TextureCache;
class TriangleBatch;
class UiRenderer;

class GlRenderer final : public WorldSystem {
public:
    /// A renderer for world; textures and fonts come from its content folder.
    explicit GlRenderer(World& world, EdgeSmoothing smoothing = EdgeSmoothing::ForDriver);
    ~GlRenderer() override;

    /// Draws the frame (see the header comment).
    void Render() override;
    /// What the last frame cost.
    const RenderStats& stats() const { return _stats; }

private:
    /// Binds the 3D view's own frame (the edge filter's where multisampling fails).
    void BeginView(int width, int height);

    World& _world;
    bool _es = false;
    RenderStats _stats;
    std::unique_ptr<MultisampleTarget> _multisample;  // one of these two is there
    std::unique_ptr<EdgeFilter> _filter;
    std::unique_ptr<GpuMeshCache> _meshes;
    std::unique_ptr<TextureCache> _textures;
    std::unique_ptr<TextCache> _texts;
    std::unique_ptr<TriangleBatch> _batch;
    std::unique_ptr<SceneRenderer> _scene;
    std::unique_ptr<UiRenderer> _ui;
};

} // namespace engine
