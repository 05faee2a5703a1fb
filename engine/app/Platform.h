#pragma once
// Platform: the backend the runner drives once per frame (headless, or a window). Each frame the
// runner asks for the frame's real time delta, collects the events that arrived since the last
// frame and queues them into the world, then steps the world.
#include <string>
#include <vector>

#include "engine/state/ApplicationState.h"
#include "engine/state/InputState.h"

namespace engine {

class World;

/// The screen as a backend reports it, in pixels (safe area with a bottom-left origin).
struct ScreenInfo {
    int width = 1080;
    int height = 1920;
    Rect safeArea{0, 0, 1080, 1920};
};

class Platform {
public:
    virtual ~Platform() = default;

    /// The platform's name, as Application::platform() reports it ("headless").
    virtual std::string Name() const = 0;
    virtual ScreenInfo Screen() const = 0;
    virtual bool TouchSupported() const = 0;

    /// The real time the next frame covers, in seconds; a real-time backend waits here for it.
    virtual double NextFrameDelta() = 0;
    /// Appends the events that arrived since the last frame, in the order they happened.
    virtual void PollEvents(std::vector<InputEvent>& events) = 0;
    /// True once the user has asked to close the program (window closed, interrupt signal).
    virtual bool CloseRequested() const = 0;
    /// Called once the world exists and its application state is filled, before the first scene
    /// loads: a backend adds the world systems it drives (a window backend: its renderer and
    /// audio). Nothing by default.
    virtual void Install(World& /*world*/) {}
    /// Called once the world is gone when an error ended the run (the error is already logged): a
    /// backend with a screen shows it there and returns when the user closes it. Nothing by default.
    virtual void ShowError(const std::string& /*message*/) {}
};

} // namespace engine
