#include "game/throwmode/Gameplay.h"

#include "engine/core/Transform.h"

namespace Sources {

Gameplay::Gameplay(IGameplayListener& listener) : _listener(listener) {}

void Gameplay::AssignReferences(const References& r) { _refs = r; }

void Gameplay::ResetCounters() {
    _countScore.SetValueWithNotification(0);
    _countBonus.SetValueWithNotification(1);
}

engine::Routine Gameplay::ProcessGameplay(int) { co_await engine::WaitFrame(); }

void Gameplay::StopGameplay() {
    _onContinue = false;
    if (_refs.throwingSwipe) _refs.throwingSwipe->SetEnabled(false);
    if (_refs.cameraLookAt) _refs.cameraLookAt->SetEnabled(false);
    if (_refs.cameraSmoothFollow) _refs.cameraSmoothFollow->SetEnabled(false);
    if (_refs.cameraLookAt && _refs.startView) {
        engine::Transform* start = _refs.startView->transform();
        _refs.cameraLookAt->transform()->SetPositionAndRotation(start->position(), start->rotation());
    }
    ResetCounters();
}

} // namespace Sources
