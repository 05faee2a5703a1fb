/*
 * Passes the host component's callbacks on as static events and runs routines for code that has no
 * component of its own. Initialize creates the host and wires it up; the host's Start then reaches
 * OnStart, which starts the queued routines, raises StartEvent and begins the end-of-frame
 * routine. Focus, pause and quit share the _isPaused flag, so SuspendEvent and ResumeEvent mark
 * changes of state, not single callbacks.
 */
#include "game/app/Loop.h"

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/app/World.h"
#include "game/app/HostLoopBehaviour.h"

namespace GameKit {

engine::Event<> Loop::QuitEvent;
engine::Event<> Loop::StartEvent;
engine::Event<bool> Loop::FocusEvent;
engine::Event<bool> Loop::PauseEvent;
engine::Event<> Loop::SuspendEvent;
engine::Event<> Loop::ResumeEvent;
engine::Event<> Loop::UpdateEvent;
engine::Event<> Loop::LateUpdateEvent;
engine::Event<> Loop::FixedUpdateEvent;
engine::Event<> Loop::EndFrameEvent;
std::optional<std::vector<engine::Routine>> Loop::_routines;
engine::Ref<Core::HostLoopBehaviour> Loop::_hostLoop;
bool Loop::_isPaused = false;
bool Loop::_isQuitting = false;

bool Loop::IsStarted() { return static_cast<bool>(_hostLoop); }

void Loop::Initialize() {
    engine::GameObject* host = engine::World::Current().CreateObject("[Loop]");
    // From here on IsStarted is true, so new routines go straight to the host instead of the
    // queue.
    _hostLoop = host->AddComponent<Core::HostLoopBehaviour>();
    _hostLoop->UpdateEvent.Subscribe([] { UpdateEvent.Raise(); });
    _hostLoop->StartEvent.Subscribe(&OnStart);
    _hostLoop->QuitEvent.Subscribe(&HandleApplicationQuit);
    _hostLoop->FocusEvent.Subscribe([](bool f) { FocusEvent.Raise(f); });
    _hostLoop->PauseEvent.Subscribe(&HandleApplicationPause);
    _hostLoop->FixedUpdateEvent.Subscribe([] { FixedUpdateEvent.Raise(); });
    _hostLoop->LateUpdateEvent.Subscribe([] { LateUpdateEvent.Raise(); });
    // The host must outlive scene changes, such as the launcher unloading scene 0, or its routines
    // and events would end with the scene.
    host->world().MakePersistent(host);
    // This application-wide focus signal drives suspend and resume, while the host's own focus
    // callback only feeds FocusEvent.
    engine::Application::focusChanged().Subscribe(&HandleApplicationFocus);
}

void Loop::StartRoutine(engine::Routine routine) {
    if (IsStarted()) {
        _hostLoop->StartRoutine(std::move(routine));
        return;
    }
    if (!_routines) _routines.emplace();
    _routines->push_back(std::move(routine));
}

void Loop::StopRoutine(const engine::Routine& routine) {
    if (IsStarted()) {
        _hostLoop->StopRoutine(routine);
        return;
    }
    if (!_routines) return;
    auto it = std::find(_routines->begin(), _routines->end(), routine);
    if (it != _routines->end()) _routines->erase(it);
}

void Loop::OnStart() {
    if (_routines) {
        std::vector<engine::Routine> queued = std::move(*_routines);
        // Queued routines start in the order they were added, before StartEvent is raised.
        for (engine::Routine& routine : queued) _hostLoop->StartRoutine(routine);
        _routines.reset();
    }
    StartEvent.Raise();
    _hostLoop->StartRoutine(FrameProcess());
}

engine::Routine Loop::FrameProcess() {
    // One wait object for the whole routine, reused every frame.
    const engine::WaitEndOfFrame endOfFrame;
    while (!_isQuitting) {
        co_await endOfFrame;
        EndFrameEvent.Raise();
    }
}

void Loop::HandleApplicationFocus(bool focus) {
    // The events are raised before the flag changes, so a subscriber that asks IsPaused still gets
    // the old state. When a focus loss is followed by a pause, the first sets _isPaused and the
    // second finds it set, so SuspendEvent is raised once.
    if (_isPaused && focus) ResumeEvent.Raise();
    if (!_isPaused && !focus) SuspendEvent.Raise();
    _isPaused = !focus;
}

void Loop::HandleApplicationPause(bool pause) {
    if (_isPaused && !pause) ResumeEvent.Raise();
    if (!_isPaused && pause) SuspendEvent.Raise();
    _isPaused = pause;
    PauseEvent.Raise(pause);
}

void Loop::HandleApplicationQuit() {
    if (!_isPaused) SuspendEvent.Raise();
    _isPaused = true;
    // Ends the loop in FrameProcess at its next check, and is set before QuitEvent so that its
    // subscribers see IsQuitting as true.
    _isQuitting = true;
    QuitEvent.Raise();
}

void Loop::ResetStatics() {
    for (engine::Event<>* e : {&QuitEvent, &StartEvent, &SuspendEvent, &ResumeEvent, &UpdateEvent, &LateUpdateEvent,
                               &FixedUpdateEvent, &EndFrameEvent})
        e->Clear();
    FocusEvent.Clear();
    PauseEvent.Clear();
    _routines.reset();
    _hostLoop.Reset();
    _isPaused = false;
    _isQuitting = false;
}

} // namespace GameKit
