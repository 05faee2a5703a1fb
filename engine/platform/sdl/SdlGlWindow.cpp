/*
 * Starts SDL's video subsystem, then opens a window, then makes a GL context for it; the
 * destructor undoes the three in reverse. A constructor that throws gets no destructor call, so
 * each failure branch releases what was already made. The size queries and Swap work on the window
 * stored here.
 */
#include "engine/platform/sdl/SdlGlWindow.h"

#include <cstdlib>
#include <stdexcept>

#include <SDL.h>

namespace engine {

namespace {
// A variable that is set but empty counts as missing: DISPLAY="" gives false.
bool Set(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}
} // namespace

bool SdlGlWindow::DisplayAvailable() { return Set("DISPLAY") || Set("WAYLAND_DISPLAY") || Set("SDL_VIDEODRIVER"); }

SdlGlWindow::SdlGlWindow(const WindowSettings& settings) {
    // Has to come before SDL_InitSubSystem, which reads the variable to pick its driver.
    if (!settings.visible && !DisplayAvailable()) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // The first touch drives the pointer through our own translation, not through SDL's mouse copy.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw std::runtime_error(std::string("SDL video does not start: ") + SDL_GetError());
    // The attributes have to be set before the window and context are created, as SDL reads them
    // then.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, settings.gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, settings.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the renderer draws the 3D view with a depth buffer of its own
    Uint32 flags = SDL_WINDOW_OPENGL | (settings.highDensity ? SDL_WINDOW_ALLOW_HIGHDPI : 0) | (settings.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN) |
                   (settings.resizable ? SDL_WINDOW_RESIZABLE : 0);
    _window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width, settings.height, flags);
    if (!_window) {
        // Copied before the cleanup, because later SDL calls may replace the message.
        std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("the window does not open: " + error);
    }
    _context = SDL_GL_CreateContext(_window);
    if (!_context) {
        std::string error = SDL_GetError();
        SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error(std::string(settings.gles ? "no OpenGL ES 3.0" : "no OpenGL 3.3 core") + " context: " + error);
    }
    SDL_GL_MakeCurrent(_window, _context);
    // SDL returns 0 on success, so a driver that refuses the interval leaves _vsync false and the
    // window still opens.
    _vsync = settings.vsync && SDL_GL_SetSwapInterval(1) == 0;
}

SdlGlWindow::~SdlGlWindow() {
    SDL_GL_DeleteContext(_context);
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vec2 SdlGlWindow::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return Vec2(static_cast<float>(w), static_cast<float>(h));
}

Vec2 SdlGlWindow::WindowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    return Vec2(static_cast<float>(w), static_cast<float>(h));
}

void SdlGlWindow::Swap() { SDL_GL_SwapWindow(_window); }

} // namespace engine
