#pragma once
// Loop: the static frame loop. It owns the persistent host object "[Loop]", runs frame routines on
// it, and turns the engine's per-frame, physics-step, focus, pause and quit callbacks into static
// events, adding suspend / resume events, a paused flag and an end-of-frame event.
#include <optional>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace GameKit {

namespace Core {
class HostLoopBehaviour;
}

class Loop {
public:
    /// Callback types of the focus and pause events (each takes one bool).
    using ApplicationPauseEvent = void (*)(bool pause);
    using ApplicationFocusEvent = void (*)(bool focus);

    static engine::Event<> QuitEvent;
    static engine::Event<> StartEvent;
    /// The host's focus callback, passed through unchanged (true = focus gained).
    static engine::Event<bool> FocusEvent;
    /// The application was paused (true) or resumed (false).
    static engine::Event<bool> PauseEvent;
    /// The application went from running to paused (by focus loss, pause or quit).
    static engine::Event<> SuspendEvent;
    /// The application went from paused to running (by focus gain or resume).
    static engine::Event<> ResumeEvent;
    static engine::Event<> UpdateEvent;
    static engine::Event<> LateUpdateEvent;
    static engine::Event<> FixedUpdateEvent;
    /// At the end of every frame, after rendering.
    static engine::Event<> EndFrameEvent;

    /// True while the host component exists.
    static bool IsStarted();
    static bool IsPaused() { return _isPaused; }
    static bool IsQuitting() { return _isQuitting; }

    /// Start-up entry point: creates the host object "[Loop]" (after the first scene's objects are
    /// created, before their first frame).
    static void Initialize();
    /// Starts the routine on the host at once, or queues it until the host's first frame.
    static void StartRoutine(engine::Routine routine);
    /// Stops a running routine, or removes a queued one.
    static void StopRoutine(const engine::Routine& routine);

    /// Forgets all state and subscribers (a new run in the same process, tests).
    static void ResetStatics();

private:
    static void OnStart();
    static engine::Routine FrameProcess();
    static void HandleApplicationFocus(bool focus);
    static void HandleApplicationPause(bool pause);
    static void HandleApplicationQuit();

    static std::optional<std::vector<engine::Routine>> _routines;
    static engine::Ref<Core::HostLoopBehaviour> _hostLoop;
    static bool _isPaused;
    static bool _isQuitting;
};

} // namespace GameKit
