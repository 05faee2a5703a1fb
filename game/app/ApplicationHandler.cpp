/*
 * Relays the events of a host component to its own subscribers and runs routines on that host.
 * Subscribers can register before the host exists, since they attach to this object's events,
 * which begin to fire once Initialize has linked them.
 */
#include "game/app/ApplicationHandler.h"

#include <algorithm>

#include "engine/app/World.h"
#include "game/app/HostHandlerBehaviour.h"

namespace Sources {

// An engaged but empty list means "still queueing"; Initialize resets the optional to end that
// state.
ApplicationHandler::ApplicationHandler() : _routines(std::vector<engine::Routine>{}) {}

void ApplicationHandler::StartRoutine(engine::Routine routine) {
    if (!_behaviour) {
        // With neither host nor queue the routine is dropped.
        if (_routines) _routines->push_back(std::move(routine));
        return;
    }
    _behaviour->StartRoutine(std::move(routine));
}

void ApplicationHandler::StopRoutine(const engine::Routine& routine) {
    if (_routines) {
        auto it = std::find(_routines->begin(), _routines->end(), routine);
        if (it != _routines->end()) {
            _routines->erase(it);
            return;
        }
    }
    if (_behaviour) _behaviour->StopRoutine(routine);
}

void ApplicationHandler::Initialize() {
    engine::GameObject* host = engine::World::Current().CreateObject("HostHandler");
    _behaviour = host->AddComponent<HostHandlerBehaviour>();
    host->world().MakePersistent(host);
    if (_routines) {
        // The queue is emptied before any routine starts, so a StopRoutine called from one of them
        // goes to the host and not to a stale entry.
        std::vector<engine::Routine> queued = std::move(*_routines);
        _routines.reset();
        for (engine::Routine& routine : queued) _behaviour->StartRoutine(routine);
    }
    // The forwarders hold a bare `this`: the handler must live as long as the host can raise
    // events.
    _behaviour->OnAppQuit().Subscribe([this] { _onAppQuit.Raise(); });
    _behaviour->OnAppFocus().Subscribe([this](bool f) { _onAppFocus.Raise(f); });
    _behaviour->OnAppPause().Subscribe([this](bool p, TimeSpan t) { _onAppPause.Raise(p, t); });
    _behaviour->OnAppStart().Subscribe([this] { _onAppStart.Raise(); });
    _behaviour->OnUpdate().Subscribe([this] { _onUpdate.Raise(); });
    _behaviour->OnLateUpdate().Subscribe([this] { _onLateUpdate.Raise(); });
}

} // namespace Sources
