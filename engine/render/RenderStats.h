#pragma once
// RenderStats: what the last frame cost to draw.

namespace engine {

struct RenderStats {
    int drawCalls = 0;        // every draw call of the frame (meshes, shadows, particles, UI)
    int meshesDrawn = 0;      // renderers drawn, summed over the cameras
    int meshesCulled = 0;     // renderers skipped because they were out of a camera's view
    int cameras = 0;          // cameras drawn
};

} // namespace engine
