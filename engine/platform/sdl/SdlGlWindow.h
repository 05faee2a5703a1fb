#pragma once
// SdlGlWindow: an SDL2 window with an OpenGL 3.3 core context, or on request an OpenGL ES 3.0 one
// (double-buffered, without a depth buffer), current on the calling thread for the window's whole life. A
// hidden window serves runs and tests without a screen: where no display exists (no DISPLAY or
// WAYLAND_DISPLAY) and SDL_VIDEODRIVER is not given, it uses SDL's "offscreen" driver (EGL), which
// needs no X server.
#include <string>

#include "engine/math/Math.h"

struct SDL_Window;

namespace engine {

struct WindowSettings {
    std::string title = "Bottle Snatch";
    int width = 540;   // screen points
    int height = 960;
    bool visible = true;
    bool resizable = true;
    bool vsync = true;
    bool gles = false;  // an OpenGL ES 3.0 context instead (the renderer draws the same with it)
    bool highDensity = true;  // on high-density screens, more pixels than points
};

class SdlGlWindow {
public:
    /// Opens the window and its context; throws std::runtime_error with SDL's message when it cannot.
    explicit SdlGlWindow(const WindowSettings& settings);
    ~SdlGlWindow();
    SdlGlWindow(const SdlGlWindow&) = delete;
    SdlGlWindow& operator=(const SdlGlWindow&) = delete;

    SDL_Window* window() const { return _window; }
    void* context() const { return _context; }
    /// The framebuffer's size in pixels (larger than the window's size on high-density screens).
    Vec2 DrawableSize() const;
    /// The window's size in screen points (what mouse positions are measured in).
    Vec2 WindowSize() const;
    /// True when swapping waits for the display's refresh.
    bool vsync() const { return _vsync; }
    /// Shows the frame drawn since the last swap.
    void Swap();

    /// True when a display server is there to show a window (or SDL_VIDEODRIVER names a driver).
    static bool DisplayAvailable();

private:
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _vsync = false;
};

} // namespace engine
