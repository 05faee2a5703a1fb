#pragma once
// SdlPlatform: the window backend. An SDL2 window (portrait, resizable; 540 × 960 points unless
// told otherwise) with an OpenGL 3.3 core context and vsync; the frame loop aims at the
// application's target frame rate (60 by default). Once the world exists it installs the renderer
// (GlRenderer), the debug console overlay and the frame presenter (FramePresenter), and the
// SDL2_mixer audio backend (SdlAudioBackend; a run without a sound device goes on silently, with a
// warning).
//
// The screen is the window's drawable in pixels, kept up to date as the window is resized; the
// safe area is all of it. Input comes from SDL as SdlEventTranslator describes. The UI canvas keeps
// laying out at its reference resolution and scales to the window.
//
// Without a display (windowless screenshots): a hidden window (SDL's offscreen driver where no X
// server runs), a fixed frame delta, scripted input by frame, no sound.
//
// From its start the run's log is kept (LogHistory), so the debug console shows it all.
//
// Implemented: window, GL context, vsync, frame pacing, resize, mouse / touch / key / focus /
// minimise / close events, console overlay, screenshots, audio. Not implemented: a safe area for
// notched screens (desktop windows have none), multiple windows.
#include <chrono>
#include <memory>
#include <optional>

#include "engine/app/Platform.h"
#include "engine/platform/headless/ScriptedInput.h"
#include "engine/platform/sdl/FramePresenter.h"
#include "engine/platform/sdl/SdlEventTranslator.h"
#include "engine/platform/sdl/SdlGlWindow.h"
#include "engine/render/EdgeSmoothing.h"

namespace engine {

class DebugConsoleOverlay;

struct SdlPlatformOptions {
    WindowSettings window;
    bool audio = true;                  // install the SDL2_mixer backend
    std::optional<double> fixedDelta;   // seconds per frame; none: real time
    ScriptedInput script;               // events by frame (for windowless runs)
    ScreenshotRequest screenshot;
    EdgeSmoothing smoothing = EdgeSmoothing::ForDriver;  // the renderer's
};

class SdlPlatform final : public Platform {
public:
    /// Opens the window; throws std::runtime_error with SDL's message when it cannot.
    explicit SdlPlatform(SdlPlatformOptions options);
    ~SdlPlatform() override;

    std::string Name() const override { return "sdl"; }
    ScreenInfo Screen() const override;
    bool TouchSupported() const override;
    /// Real time since the last frame (waiting first to keep to the target frame rate), or the
    /// fixed delta.
    double NextFrameDelta() override;
    /// SDL's events since the last frame, then the script's events of this frame.
    void PollEvents(std::vector<InputEvent>& events) override;
    bool CloseRequested() const override { return _translator.closeRequested(); }
    /// Adds the renderer, the console overlay, the presenter and the audio backend to world.
    void Install(World& world) override;
    /// In a visible window: shows the error there until the window is closed.
    void ShowError(const std::string& message) override;

private:
    void UpdateScreen();

    SdlPlatformOptions _options;
    SdlGlWindow _window;
    SdlEventTranslator _translator;
    std::unique_ptr<DebugConsoleOverlay> _overlay;
    World* _world = nullptr;
    int _frame = 0;
    std::optional<std::chrono::steady_clock::time_point> _lastFrame;
};

} // namespace engine
