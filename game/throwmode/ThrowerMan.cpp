/*
 * Runs a throw as a coroutine guarded by _wasBusy, which is cleared only after the release event,
 * so a handler running inside that event cannot start the next throw.
 */
#include "game/throwmode/ThrowerMan.h"

#include "engine/data/ComponentRegistry.h"

namespace Sources {

void ThrowerMan::OnCreate() { _animator = GetComponent<engine::Animator>(); }

void ThrowerMan::OnDisable() {
    // Cleared by hand, since a stopped routine never reaches its own reset.
    _wasBusy = false;
    StopAllRoutines();
}

void ThrowerMan::PlayAnimationThrowAnObject() {
    if (_wasBusy) return;
    _wasBusy = true;
    if (_animator) _animator->SetTrigger("Throw");
    StartRoutine(Throw());
}

void ThrowerMan::ResetBehaviour() {
    StopAllRoutines();
    if (_wasBusy && _animator) _animator->Rebind();
    _wasBusy = false;
}

engine::Routine ThrowerMan::Throw() {
    co_await engine::WaitSeconds(_delayBeforeDetachItem);
    OnObjectThrowEvent.Raise();
    _wasBusy = false;
}

} // namespace Sources

ENGINE_COMPONENT(Sources::ThrowerMan, "ThrowerMan")
