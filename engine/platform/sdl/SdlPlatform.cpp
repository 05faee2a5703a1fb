/*
 * Connects the window, the event translator and the overlay to the game world. The constructor
 * gives the translator its first sizes; later UpdateScreen refreshes them and, once Install has
 * stored the world, the application's screen fields too. _world is null before Install and again
 * from ShowError on, which is why NextFrameDelta and UpdateScreen test it.
 */
#include "engine/platform/sdl/SdlPlatform.h"

#include <algorithm>
#include <stdexcept>
#include <thread>

#include <SDL.h>

#include "engine/app/World.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/graphics/LogHistory.h"
#include "engine/platform/sdl/DebugConsoleOverlay.h"
#include "engine/platform/sdl/SdlAudioBackend.h"
#include "engine/render/GlRenderer.h"

namespace engine {

// _window reads _options.window, not the moved-from parameter, which relies on _options being
// declared before _window.
SdlPlatform::SdlPlatform(SdlPlatformOptions options) : _options(std::move(options)), _window(_options.window) {
    LogHistory::Start();
    Vec2 points = _window.WindowSize(), pixels = _window.DrawableSize();
    Log::Info("Window of {} x {} points ({} x {} pixels) on SDL's {} driver, vsync {}", points.x, points.y, pixels.x, pixels.y,
              SDL_GetCurrentVideoDriver(), _window.vsync() ? "on" : "off");
    _translator.SetSizes(points, pixels);
    _overlay = std::make_unique<DebugConsoleOverlay>(_window.window(), _window.context(), static_cast<int>(pixels.y));
}

SdlPlatform::~SdlPlatform() = default;

ScreenInfo SdlPlatform::Screen() const {
    Vec2 size = _window.DrawableSize();
    return ScreenInfo{static_cast<int>(size.x), static_cast<int>(size.y), Rect{0, 0, size.x, size.y}};
}

bool SdlPlatform::TouchSupported() const { return SDL_GetNumTouchDevices() > 0; }

double SdlPlatform::NextFrameDelta() {
    // A fixed delta neither sleeps nor touches _lastFrame.
    if (_options.fixedDelta) return *_options.fixedDelta;
    using Clock = std::chrono::steady_clock;
    int fps = _world ? _world->app().targetFrameRate : 60;
    // The wake-up time counts from the last frame's time stamp: at 50 fps it is 20 ms later, so 15
    // ms of work leaves about 5 ms of sleep, and 25 ms of work leaves none. A rate of 0 or less
    // turns the wait off.
    if (_lastFrame && fps > 0)
        std::this_thread::sleep_until(*_lastFrame + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps)));
    // Read after the sleep, so that the delta includes the wait.
    Clock::time_point now = Clock::now();
    // The first frame has nothing to measure from and takes the nominal period, 1/60 s at 60 fps;
    // max keeps a rate of 0 from dividing by zero.
    double delta = _lastFrame ? std::chrono::duration<double>(now - *_lastFrame).count() : 1.0 / std::max(1, fps);
    _lastFrame = now;
    return delta;
}

void SdlPlatform::PollEvents(std::vector<InputEvent>& events) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Handled before the overlay sees the event, so a resize counts even when the overlay
        // takes it.
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreen();
        if (_overlay->ProcessEvent(event)) continue;
        _translator.Translate(event, events);
    }
    // The increment comes first, so the script's frames count from 1.
    const std::vector<InputEvent>& scripted = _options.script.EventsOf(++_frame);
    events.insert(events.end(), scripted.begin(), scripted.end());
}

void SdlPlatform::UpdateScreen() {
    _translator.SetSizes(_window.WindowSize(), _window.DrawableSize());
    // Install calls this again after storing the world, which fills in the application's fields.
    if (!_world) return;
    ScreenInfo screen = Screen();
    ApplicationState& app = _world->app();
    app.screenWidth = screen.width;
    app.screenHeight = screen.height;
    app.safeArea = screen.safeArea;
}

void SdlPlatform::ShowError(const std::string& message) {
    _world = nullptr;  // gone by now
    if (!_options.window.visible) return;
    std::vector<InputEvent> unused;  // the game is over: only a close request matters
    while (!CloseRequested()) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            _overlay->ProcessEvent(event);
            // Unlike in PollEvents, the overlay's answer is ignored: the translator sees each
            // event, so a close request can end the loop.
            _translator.Translate(event, unused);
        }
        unused.clear();
        _overlay->DrawError(message);
        _window.Swap();
        SDL_Delay(50);  // a still picture: 20 frames a second are plenty, with or without vsync
    }
}

void SdlPlatform::Install(World& world) {
    _world = &world;
    UpdateScreen();
    world.AddSystem(std::make_shared<GlRenderer>(world, _options.smoothing));
    // The callback captures this and reads _world when it draws, so the platform must outlive the
    // presenter's calls to it.
    world.AddSystem(std::make_shared<FramePresenter>(world, _window, [this] { _overlay->Draw(*_world); }, _options.screenshot));
    if (!_options.audio) return;
    try {
        // The backend is constructed before SetBackend is entered, so a throwing constructor
        // leaves the world's audio as it was.
        world.audio().SetBackend(std::make_unique<SdlAudioBackend>());
    } catch (const std::runtime_error& e) {
        Log::Warning("Running without sound: {}", e.what());
    }
}

} // namespace engine
