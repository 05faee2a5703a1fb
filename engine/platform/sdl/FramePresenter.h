#pragma once
// FramePresenter: the last world system of a window backend's frame (after the renderer): draws
// the debug console overlay, writes the screenshot when the frame is the one asked for (a file that
// cannot be written ends the run with that error), and shows the frame (swaps the window's buffers).
#include <string>

#include "engine/app/World.h"

namespace engine {

class DebugConsoleOverlay;
class SdlGlWindow;

/// Which frame to save and where (no path: none).
struct ScreenshotRequest {
    std::string path;
    int frame = 1;  // 1 is the first frame
};

class FramePresenter final : public WorldSystem {
public:
    /// overlay may be null (no console drawing).
    FramePresenter(World& world, SdlGlWindow& window, DebugConsoleOverlay* overlay, ScreenshotRequest screenshot);

    /// Overlay, screenshot, swap.
    void Render() override;

private:
    World& _world;
    SdlGlWindow& _window;
    DebugConsoleOverlay* _overlay;
    ScreenshotRequest _screenshot;
};

} // namespace engine
