/*
 * Runs the throw mode as an endless cycle of picking a force, swiping, flying and coming to rest.
 * ProcessThrows is a coroutine that sleeps on the shared flag _onContinue, which two callbacks
 * raise: the selector's pick and the object's stop. Between the waits it switches the swipe, the
 * camera tracking and the object's kinematic state, so input counts only in its own phase.
 * AssignReferences and Bind belong before the routine starts, and the listener hears of each
 * throw's begin and end and of an obstacle hit.
 */
#include "game/throwmode/Gameplay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Sources {

namespace {
// A throw picked at either end of the force bar has this part of the strength of one picked at its
// centre; picks between scale linearly.
constexpr float kWeakestThrow = 0.5f;
} // namespace

Gameplay::Gameplay(IGameplayListener& listener) : _listener(listener) {}

// The widget's event holds a subscription to this object, so it has to be dropped before the
// object goes away.
Gameplay::~Gameplay() {
    if (_selectorWidget) _selectorWidget->OnSelectEvent.Unsubscribe(this, &Gameplay::OnSelectedForceOfThrowFactor);
}

// Call this before the first throw: the force read here is the unscaled base for every later
// throw, and ProcessThrows overwrites the swipe's own value.
void Gameplay::AssignReferences(const References& r) {
    _refs = r;
    if (_refs.throwingSwipe) _swipeForceForEachAxis = _refs.throwingSwipe->ForceForEachAxis();
}

// The old widget is unsubscribed first, so binding again never leaves two selectors feeding one
// game; passing null just unbinds.
Gameplay& Gameplay::Bind(HorizontalSelectorWidget* selectorWidget) {
    if (_selectorWidget) _selectorWidget->OnSelectEvent.Unsubscribe(this, &Gameplay::OnSelectedForceOfThrowFactor);
    _selectorWidget = selectorWidget;
    if (_selectorWidget) _selectorWidget->OnSelectEvent.Subscribe(this, &Gameplay::OnSelectedForceOfThrowFactor);
    return *this;
}

// The bonus starts at 1 rather than 0, as each marker the player enters adds one to it.
void Gameplay::ResetCounters() {
    _countScore.SetValueWithNotification(0);
    _countBonus.SetValueWithNotification(1);
}

void Gameplay::AddScore(int points) { _countScore.SetValueWithNotification(_countScore.Value() + points); }

engine::Routine Gameplay::ProcessGameplay(int) { co_await engine::WaitFrame(); }

// Has no exit of its own: the loop goes on to the next throw until whoever runs the routine stops
// it.
engine::Routine Gameplay::ProcessThrows(int level) {
    GenerateLevel(level);
    while (true) {
        if (_refs.throwableObject) _refs.throwableObject->EnableKinematic(true);
        ResetAllBeforeNextThrow();
        // Cleared before the selector opens, so a flag left raised by the previous throw cannot
        // skip the choice of force.
        _onContinue = false;
        if (_selectorWidget) {
            _selectorWidget->gameObject()->SetActive(true);
            _selectorWidget->ActivateSelector(true);
        }
        co_await WaitOnContinue();  // a force was picked
        // The same flag serves the second wait below, so it must be lowered before the object can
        // fly and stop.
        _onContinue = false;
        if (_refs.throwingSwipe) {
            // Scales the stored base, not the swipe's current force, so factors do not build up
            // from throw to throw. A factor of 0 gives 0.5 of the base, 0.6 gives 0.8 and 1 gives
            // the full force.
            _refs.throwingSwipe->SetForceForEachAxis(_swipeForceForEachAxis * engine::Lerp(kWeakestThrow, 1, _forceOfThrowFactor));
            _refs.throwingSwipe->SetEnabled(true);
        }
        // The throw is recognised by the object no longer being kinematic, not by an event. The
        // wait also requires the object to exist, which is why it is used unchecked just below.
        co_await engine::WaitUntil([this] { return _refs.throwableObject && !_refs.throwableObject->IsKinematic(); });
        if (_refs.throwingSwipe) _refs.throwingSwipe->SetEnabled(false);
        _refs.throwableObject->UnAttachToExternalParent();
        if (_refs.throwerMan) _refs.throwerMan->PlayAnimationThrowAnObject();
        EnableCameraTracking(true);
        _countThrows.SetValue(_countThrows.Value() + 1);
        co_await WaitOnContinue();  // the object came to rest
        _listener.OnEndActionThrowing();
    }
}

// Puts the scene back at once: the object is frozen before it returns to its parent, and tracking
// ends before the camera jumps to the start view.
void Gameplay::StopGameplay() {
    _onContinue = false;
    if (_refs.throwerMan) _refs.throwerMan->ResetBehaviour();
    if (_refs.throwableObject) {
        _refs.throwableObject->EnableKinematic(true);
        _refs.throwableObject->AttachToDefaultParent();
    }
    if (_refs.throwingSwipe) _refs.throwingSwipe->SetEnabled(false);
    EnableCameraTracking(false);
    SetCameraToStartView();
    ResetCounters();
}

void Gameplay::OnSelectedForceOfThrowFactor(float forceOfThrowFactor) {
    _listener.OnBeginActionThrowing();
    _onContinue = true;
    _forceOfThrowFactor = forceOfThrowFactor;
}

void Gameplay::OnObjectThrowEvent() {}

// World bounds are ignored, so brushing one leaves the swipe as it is. Any other contact ends
// steering, and an "Obstacle" also ends the game with true.
void Gameplay::OnObjectThrownHasCollisionEnter(const engine::Collision& collision) {
    const std::string& tag = collision.collider->gameObject()->tag;
    if (tag == "WorldBound") return;
    if (_refs.throwingSwipe) _refs.throwingSwipe->SetEnabled(false);
    if (tag == "Obstacle") _listener.OnEndGame(true);
}

// Freezing the object holds it where it stopped; the flag then lets ProcessThrows report the end
// of the throw and start the next round.
void Gameplay::OnObjectThrownHasStoppedOnCollision(const engine::Collision&) {
    if (_refs.throwableObject) _refs.throwableObject->EnableKinematic(true);
    _onContinue = true;
}

void Gameplay::OnSwipe(engine::Vec3 force) {
    if (_refs.throwableObject) _refs.throwableObject->AddForce(force);
}

void Gameplay::OnEnterToTargetObject(int, TriggerObject*, engine::Collider*) {}

void Gameplay::OnEnterToBonusObject(int, TriggerObject*, engine::Collider*) {}

void Gameplay::OnEnterToBonusMarkerObject(int, TriggerObject*, engine::Collider* entered) {
    if (entered->gameObject()->CompareTag("Player")) _countBonus.SetValue(_countBonus.Value() + 1);
}

void Gameplay::GenerateLevel(int) {
    if (_refs.targetManager) _refs.targetManager->Prepare();
    if (_refs.bonusManager) _refs.bonusManager->Prepare();
    if (_refs.bonusMarkerManager) _refs.bonusMarkerManager->Prepare();
}

engine::Routine Gameplay::WaitOnContinue() {
    co_await engine::WaitUntil([this] { return _onContinue; });
}

// Tracking is switched off before the move because cameraLookAt sits on the very transform that
// the mover glides back to the start view. StopGameplay uses SetCameraToStartView instead, which
// jumps there without a glide.
void Gameplay::ResetAllBeforeNextThrow() {
    if (_refs.throwableObject) _refs.throwableObject->AttachToDefaultParent();
    EnableCameraTracking(false);
    if (_refs.cameraLookAt && _refs.startView)
        _cameraMover.Move(_refs.cameraLookAt->transform(), _refs.startView->transform(), 1, 2, true, engine::Ease::InOutSine, nullptr);
}

void Gameplay::EnableCameraTracking(bool enable) {
    if (_refs.cameraLookAt) _refs.cameraLookAt->SetEnabled(enable);
    if (_refs.cameraSmoothFollow) _refs.cameraSmoothFollow->SetEnabled(enable);
}

void Gameplay::SetCameraToStartView() {
    if (!_refs.cameraLookAt || !_refs.startView) return;
    engine::Transform* start = _refs.startView->transform();
    _refs.cameraLookAt->transform()->SetPositionAndRotation(start->position(), start->rotation());
}

} // namespace Sources
