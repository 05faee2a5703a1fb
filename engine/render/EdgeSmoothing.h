#pragma once
// EdgeSmoothing: how the renderer smooths the edges of the 3D view.

namespace engine {

enum class EdgeSmoothing {
    ForDriver,    // multisampling on a GPU; the edge filter on a software renderer, where multisampling costs several frames' time
    Multisample,  // 4 samples a pixel, resolved before the UI (MultisampleTarget); the edge filter where the driver has none
    Filter,       // one full-screen pass that blends along sharp edges (EdgeFilter)
};

} // namespace engine
