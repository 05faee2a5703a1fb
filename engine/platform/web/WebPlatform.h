#pragma once
// WebPlatform: the browser backend (emscripten). The page's canvas is an SDL2 window with an OpenGL
// ES 3.0 context (WebGL 2) at a fixed size in pixels, which the page scales to fit its window; the
// browser calls the program once per frame, and each call runs one frame of a Runner (nothing may
// wait or block). The renderer (GlRenderer) draws as in a window, and FramePresenter shows the frame.
//
// Implemented: canvas window and WebGL 2 context, frame delta from the browser's clock, mouse and
// touch input as SDL gives it (translated as in a window: SdlEventTranslator), focus, the page
// asking to close the run (RequestClose), sound through SDL2_mixer (the browser holds it back until
// the first touch, click or key, then it starts), text through SDL2_ttf. Content preloading and
// saves in the browser's storage: WebStorage and the web entry point.
// Replays: given a script (ScriptedInput), the run plays it instead of the page's input, at its
// frame deltas or the headless 1/60 s, as a headless run of the same script would.
// Not implemented: the debug console (Dear ImGui is not built for the browser), screenshots
// (the page takes them from the canvas), a safe area for notched screens, changing the canvas's
// pixel size after start.
#include <optional>

#include "engine/app/Platform.h"
#include "engine/platform/headless/ScriptedInput.h"
#include "engine/platform/sdl/SdlEventTranslator.h"
#include "engine/platform/sdl/SdlGlWindow.h"

namespace engine {

class WebPlatform final : public Platform {
public:
    /// Makes the canvas window (width × height pixels); throws std::runtime_error when the
    /// browser gives no WebGL 2 context. A script given replaces the page's input.
    WebPlatform(int width, int height, std::optional<ScriptedInput> script = std::nullopt);

    std::string Name() const override { return "web"; }
    ScreenInfo Screen() const override;
    /// True on a touch screen; replaying, false (as headless).
    bool TouchSupported() const override;
    /// The browser's time since the last frame (1/60 s for the first); replaying, the script's
    /// delta for the frame, else 1/60 s.
    double NextFrameDelta() override;
    /// SDL's events since the last frame; replaying, the script's events of the frame instead.
    void PollEvents(std::vector<InputEvent>& events) override;
    bool CloseRequested() const override { return _closeRequested || _translator.closeRequested(); }
    /// Adds the renderer, the frame presenter and the audio backend to world.
    void Install(World& world) override;

    /// Asks the run to end as closing a window would (the page calls it).
    void RequestClose() { _closeRequested = true; }

private:
    SdlGlWindow _window;
    SdlEventTranslator _translator;
    std::optional<ScriptedInput> _script;
    int _frame = 0;
    std::optional<double> _lastFrame;  // the browser's clock, milliseconds
    bool _closeRequested = false;
};

} // namespace engine
