/*
 * Forwards a component's requests to the world of its game object: enabling goes to the world
 * itself, routines and timers to its scheduler. Work is scheduled under the component's id, which
 * is how the world stops it again later. The calls that reach the world need an attached
 * component, since they go through _gameObject.
 */
#include "engine/core/Component.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectWorld.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const { return _gameObject->transform(); }

void Component::SetEnabled(bool enabled) { _gameObject->world().SetComponentEnabled(this, enabled); }

void Component::SetRefused(bool refused) {
    _refused = refused;
    // The verdict may come before the component has an object; Register then does the listing when
    // it goes live.
    if (_gameObject) _gameObject->world().Relist(this);
}

bool Component::IsActiveAndEnabled() const {
    return enabled() && !IsDestroyed() && _gameObject && _gameObject->activeInTree();
}

bool Component::CompareTag(const std::string& tag) const { return _gameObject->CompareTag(tag); }

Routine Component::StartRoutine(Routine routine) {
    // Routines need an active object, the timers below only an undestroyed component, because
    // deactivation ends routines but keeps timers.
    if (IsDestroyed() || !_gameObject->activeInTree()) {
        Log::Error("{} couldn't be started because the game object '{}' is inactive", routine.ToString(), _gameObject->name);
        return routine;
    }
    _gameObject->world().scheduler().Start(Id(), routine);
    return routine;
}

void Component::StopRoutine(const Routine& routine) { _gameObject->world().scheduler().Stop(Id(), routine); }

void Component::StopAllRoutines() { _gameObject->world().scheduler().StopRoutines(Id()); }

TimerHandle Component::After(float seconds, std::function<void()> fn) {
    if (IsDestroyed()) return {};
    return _gameObject->world().scheduler().After(Id(), seconds, std::move(fn));
}

TimerHandle Component::NextFrame(std::function<void()> fn) {
    if (IsDestroyed()) return {};
    return _gameObject->world().scheduler().NextFrame(Id(), std::move(fn));
}

void Component::CancelTimer(TimerHandle timer) { _gameObject->world().scheduler().Cancel(timer); }

} // namespace engine
