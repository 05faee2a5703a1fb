#pragma once
// FramePresenter: the last world system of a window backend's frame (after the renderer): draws
// the backend's overlay (the debug console), writes the screenshot when the frame is the one asked for (a file that
// cannot be written ends the run with that error), and shows the frame (swaps the window's buffers).
#include <functional>
#include <string>

#include "engine/app/World.h"

namespace engine {

class SdlGlWindow;

/// Which frame to save and where (no path: none).
struct ScreenshotRequest {
    std::string path;
    int frame = 1;  // 1 is the first frame
};

class FramePresenter final : public WorldSystem {
public:
    /// drawOverlay draws over the frame before it is shown; it may be empty (nothing drawn).
    FramePresenter(World& world, SdlGlWindow& window, std::function<void()> drawOverlay, ScreenshotRequest screenshot);

    /// Overlay, screenshot, swap.
    void Render() override;

private:
    World& _world;
    SdlGlWindow& _window;
    std::function<void()> _drawOverlay;
    ScreenshotRequest _screenshot;
};

} // namespace engine
