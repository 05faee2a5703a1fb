/*
 * Finishes each frame in a fixed order: overlay, optional screenshot, swap. The framebuffer is
 * read after the overlay, so the picture includes it, and before the swap, after which the back
 * buffer's contents are undefined.
 */
#include "engine/platform/sdl/FramePresenter.h"

#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/platform/sdl/SdlGlWindow.h"
#include "engine/render/Screenshot.h"

namespace engine {

FramePresenter::FramePresenter(World& world, SdlGlWindow& window, std::function<void()> drawOverlay, ScreenshotRequest screenshot)
    : _world(world), _window(window), _drawOverlay(std::move(drawOverlay)), _screenshot(std::move(screenshot)) {}

void FramePresenter::Render() {
    if (_drawOverlay) _drawOverlay();
    if (!_screenshot.path.empty() && _world.time().frameCount == _screenshot.frame) {
        Pixels pixels = ReadFramebuffer(_world.app().screenWidth, _world.app().screenHeight);
        std::string error;
        // Throwing here skips the swap, so this frame is not shown.
        if (!WritePng(pixels, _screenshot.path, &error)) throw std::runtime_error(error);  // the run ends on it
        Log::Info("Screenshot of frame {} written to {} ({} x {})", _screenshot.frame, _screenshot.path, pixels.width, pixels.height);
    }
    _window.Swap();
}

} // namespace engine
