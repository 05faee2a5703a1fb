/*
 * Runs the game on a canvas, taking input and time either from the page or, when a script is
 * given, from the script. _frame links the two halves of a replay: NextFrameDelta looks up the
 * delta of the coming frame, and PollEvents then advances the count and fetches that frame's
 * events. NextFrameDelta therefore has to run before PollEvents in each frame.
 */
#include "engine/platform/web/WebPlatform.h"

#include <stdexcept>

#include <SDL.h>
#include <emscripten.h>

#include "engine/app/Runner.h"
#include "engine/app/World.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/platform/sdl/FramePresenter.h"
#include "engine/platform/sdl/SdlAudioBackend.h"
#include "engine/render/GlRenderer.h"

namespace engine {

namespace {
WindowSettings CanvasSettings(int width, int height) {
    WindowSettings settings;
    settings.width = width;
    settings.height = height;
    settings.resizable = false;  // the page scales the canvas; its pixels stay
    settings.gles = true;
    settings.highDensity = false;  // the canvas has the pixels asked for, whatever the screen's density
    return settings;
}
} // namespace

WebPlatform::WebPlatform(int width, int height, std::optional<ScriptedInput> script)
    : _window(CanvasSettings(width, height)), _script(std::move(script)) {
    Vec2 points = _window.WindowSize(), pixels = _window.DrawableSize();
    Log::Info("Canvas of {} x {} pixels", pixels.x, pixels.y);
    _translator.SetSizes(points, pixels);
}

ScreenInfo WebPlatform::Screen() const {
    Vec2 size = _window.DrawableSize();
    return ScreenInfo{static_cast<int>(size.x), static_cast<int>(size.y), Rect{0, 0, size.x, size.y}};
}

bool WebPlatform::TouchSupported() const { return !_script && SDL_GetNumTouchDevices() > 0; }

double WebPlatform::NextFrameDelta() {
    // _frame still holds the previous frame's number here: the first call, with _frame at 0, asks
    // for frame 1.
    if (_script) return _script->DeltaOf(_frame + 1).value_or(RunOptions{}.dt);
    double now = emscripten_get_now();
    // The clock gives milliseconds: readings of 1000 and 1020 make a delta of 0.02 s.
    double delta = _lastFrame ? (now - *_lastFrame) / 1000.0 : RunOptions{}.dt;
    _lastFrame = now;
    return delta;
}

void WebPlatform::PollEvents(std::vector<InputEvent>& events) {
    SDL_Event event;
    // In a replay the page's events are still taken off SDL's queue and translated, so the
    // translator's close request keeps working; only the resulting input is dropped.
    std::vector<InputEvent> page;
    while (SDL_PollEvent(&event)) _translator.Translate(event, page);
    ++_frame;
    const std::vector<InputEvent>& chosen = _script ? _script->EventsOf(_frame) : page;
    events.insert(events.end(), chosen.begin(), chosen.end());
}

void WebPlatform::Install(World& world) {
    world.AddSystem(std::make_shared<GlRenderer>(world));
    // The null callback stands where the desktop platform passes its console overlay.
    world.AddSystem(std::make_shared<FramePresenter>(world, _window, nullptr, ScreenshotRequest{}));
    try {
        world.audio().SetBackend(std::make_unique<SdlAudioBackend>());
    } catch (const std::runtime_error& e) {
        Log::Warning("Running without sound: {}", e.what());
    }
}

} // namespace engine
