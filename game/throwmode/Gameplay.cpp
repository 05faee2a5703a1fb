#include "game/throwmode/Gameplay.h"

#include "engine/core/Transform.h"

namespace Sources {

Gameplay::Gameplay(IGameplayListener& listener) : _listener(listener) {}

void Gameplay::AssignReferences(const References& r) {
    _joystickController = r.joystickController;
    _handsController = r.handsController;
    _throwerMan = r.throwerMan;
    _selectorWidget = r.selectorWidget;
    _throwableObject = r.throwableObject;
    _cameraLookAt = r.cameraLookAt;
    _cameraSmoothFollow = r.cameraSmoothFollow;
    _targetView = r.targetView;
    _startView = r.startView;
    _throwingSwipe = r.throwingSwipe;
    _targetManager = r.targetManager;
    _bonusManager = r.bonusManager;
    _bonusMarkerManager = r.bonusMarkerManager;
}

void Gameplay::ResetCounters() {
    _countScore.SetValueWithNotification(0);
    _countBonus.SetValueWithNotification(1);
}

engine::Routine Gameplay::ProcessGameplay(int) { co_await engine::WaitFrame(); }

void Gameplay::StopGameplay() {
    _onContinue = false;
    if (_throwingSwipe) _throwingSwipe->SetEnabled(false);
    if (_cameraLookAt) _cameraLookAt->SetEnabled(false);
    if (_cameraSmoothFollow) _cameraSmoothFollow->SetEnabled(false);
    if (_cameraLookAt && _startView) {
        engine::Transform* start = _startView->transform();
        _cameraLookAt->transform()->SetPositionAndRotation(start->position(), start->rotation());
    }
    ResetCounters();
}

} // namespace Sources
