/*
 * Plays whole games in a loop: PlayGame presents the level and runs the throws, OnEndGame settles
 * the result, and WaitForNextGame resets the mode and starts PlayGame again. Events of the scene
 * pieces go through Wire to one Gameplay, which answers through the listener methods and the
 * counter events. Points travel the other way, from Score into Gameplay::AddScore. _ended and
 * _throwsBeforeGame belong to the current game and are set afresh by PlayGame.
 */
#include "game/throwmode/ThrowModeDirector.h"

#include "engine/app/Input.h"
#include "engine/app/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "game/app/Game.h"

namespace Sources {

namespace {
// A counter that changes grows to this scale and eases back to 1 over kPopTime seconds.
constexpr float kPopScale = 1.35f;
constexpr float kPopTime = 0.3f;
} // namespace

void ThrowModeDirector::Start() {
    // The Gameplay must exist before Wire and PlayGame, which both use it unchecked. It is made
    // once and serves every later game.
    _gameplay = std::make_unique<Gameplay>(*this);
    Gameplay::References pieces;
    pieces.throwerMan = _throwerMan;
    pieces.throwableObject = _throwableObject;
    pieces.cameraLookAt = _cameraLookAt;
    pieces.cameraSmoothFollow = _cameraSmoothFollow;
    pieces.targetView = _targetView;
    pieces.startView = _startView;
    pieces.throwingSwipe = _throwingSwipe;
    pieces.targetManager = _targetManager;
    pieces.bonusManager = _bonusManager;
    pieces.bonusMarkerManager = _bonusMarkerManager;
    _gameplay->AssignReferences(pieces);
    _gameplay->Bind(_selectorWidget.Get());
    Wire();
    StartRoutine(PlayGame());
}

// Called once, from Start: later games reuse these subscriptions. The handlers hold the Gameplay
// by reference, so _gameplay must not be replaced while they are subscribed.
void ThrowModeDirector::Wire() {
    Gameplay& g = *_gameplay;
    if (_throwingSwipe)
        _throwingSwipe->OnSwipeEvent.Subscribe(this, [this, &g](engine::Vec3 force) {
            g.OnSwipe(force);
            Prompt("", false);
        });
    if (_throwerMan) _throwerMan->OnObjectThrowEvent.Subscribe(this, [&g] { g.OnObjectThrowEvent(); });
    if (_throwableObject) {
        _throwableObject->OnCollisionEnterEvent.Subscribe(this, [&g](const engine::Collision& c) { g.OnObjectThrownHasCollisionEnter(c); });
        _throwableObject->OnMovementStoppedOnCollisionEvent.Subscribe(
            this, [&g](const engine::Collision& c) { g.OnObjectThrownHasStoppedOnCollision(c); });
    }
    if (_targetManager)
        _targetManager->OnEnterToObjectEvent.Subscribe(this, [this, &g](int left, TriggerObject* target, engine::Collider* entered) {
            g.OnEnterToTargetObject(left, target, entered);
            Score(_pointsPerTarget, target, entered);
        });
    if (_bonusManager)
        _bonusManager->OnEnterToObjectEvent.Subscribe(this, [this, &g](int left, TriggerObject* bonus, engine::Collider* entered) {
            g.OnEnterToBonusObject(left, bonus, entered);
            Score(_pointsPerBonus, bonus, entered);
        });
    if (_bonusMarkerManager)
        _bonusMarkerManager->OnEnterToObjectEvent.Subscribe(
            this, [&g](int left, TriggerObject* marker, engine::Collider* entered) { g.OnEnterToBonusMarkerObject(left, marker, entered); });
    // Each counter redraws all three labels; Show skips those whose text is unchanged, so only the
    // changed ones pop.
    g.OnCountScoreChanged().Subscribe(this, [this](int) { ShowCounters(); });
    g.OnCountBonusChanged().Subscribe(this, [this](int) { ShowCounters(); });
    g.OnCountThrowsChanged().Subscribe(this, [this](int) { ShowCounters(); });
}

engine::Routine ThrowModeDirector::PlayGame() {
    _ended = false;
    // Gameplay keeps its throw count from game to game, so the count at the start is remembered
    // and subtracted in ThrowsLeft.
    _throwsBeforeGame = _gameplay->CountThrows();
    ShowCounters();
    OnBeginPresentationLevel();
    // The camera flight needs the camera and both views; if one is unset, the game goes straight
    // to the throws.
    if (_cameraLookAt && _targetView && _startView) {
        engine::Transform* camera = _cameraLookAt->transform();
        camera->SetPositionAndRotation(_targetView->transform()->position(), _targetView->transform()->rotation());
        co_await _cameraMover.Move(camera, _startView->transform(), _presentationTime, _presentationTime, true, engine::Ease::InOutSine);
    }
    OnEndPresentationLevel();
    // The throws go on until they are stopped, so this wait ends through the StopAllRoutines in
    // OnEndGame.
    co_await _gameplay->ProcessThrows(0);
}

void ThrowModeDirector::OnBeginPresentationLevel() { Prompt("", false); }

void ThrowModeDirector::OnEndPresentationLevel() { Prompt(_textPickForce, false); }

void ThrowModeDirector::OnBeginActionThrowing() { Prompt(_textSwipe, false); }

void ThrowModeDirector::OnEndActionThrowing() {
    // Targets are checked before throws, so clearing the last target with the last throw wins.
    // Without a target manager the game cannot be won here, only run out of throws.
    if (_targetManager && _targetManager->AmountObjects() == 0) OnEndGame(false);
    else if (ThrowsLeft() <= 0) OnEndGame(true);
    else Prompt(_textPickForce, false);
}

void ThrowModeDirector::OnEndGame(bool isFail) {
    // The first result stands: a later call for the same game changes neither the prompt nor the
    // routines.
    if (_ended) return;
    _ended = true;
    Prompt(isFail ? _textLost : _textWon, true);
    // The game may end inside its own routine: stop it once this frame's work is done.
    NextFrame([this] {
        // WaitForNextGame has to start after this call, or it would be stopped along with the
        // rest.
        StopAllRoutines();
        // With the force bar hidden, the tap that starts the next game cannot also pick a force.
        if (_selectorWidget) _selectorWidget->gameObject()->SetActive(false);
        StartRoutine(WaitForNextGame());
    });
}

engine::Routine ThrowModeDirector::WaitForNextGame() {
    co_await engine::WaitUntil([] { return engine::Input::GetPointerDown(); });
    // The reset comes before PlayGame, while _ended is still true. Its counter events may show the
    // old game's throws left, which PlayGame corrects once it has taken the new starting count.
    _gameplay->StopGameplay();
    StartRoutine(PlayGame());
}

void ThrowModeDirector::Score(int points, TriggerObject* hit, engine::Collider* entered) {
    if (!entered->gameObject()->CompareTag("Player")) return;
    // The multiplier is the one in force at the moment of the hit: 10 points at bonus 3 add 30,
    // and markers entered later do not change them.
    _gameplay->AddScore(points * _gameplay->CountBonus());
    if (_hitEffect) {
        // One effect is shared by all hits, so it is moved to the object that was hit before it
        // plays.
        _hitEffect->transform()->SetPosition(hit->transform()->position());
        _hitEffect->Play();
    }
}

// With 5 throws per game, a game that began at count 5 and now stands at 7 has 5 - (7 - 5) = 3
// left.
int ThrowModeDirector::ThrowsLeft() const { return _throwsPerGame - (_gameplay->CountThrows() - _throwsBeforeGame); }

void ThrowModeDirector::ShowCounters() {
    Show(_txtScore, std::to_string(_gameplay->CountScore()), true);
    Show(_txtThrowsLeft, std::to_string(ThrowsLeft()), true);
    Show(_txtBonus, "x" + std::to_string(_gameplay->CountBonus()), true);
}

void ThrowModeDirector::Prompt(const std::string& key, bool pop) {
    if (_promptPanel) _promptPanel->SetActive(!key.empty());
    // An empty key is passed on untranslated, so hiding the prompt also clears its label.
    Show(_txtPrompt, key.empty() || !Game::Localization ? key : Game::Localization->Translate(key), pop);
}

void ThrowModeDirector::Show(const engine::Ref<engine::Text>& label, const std::string& text, bool pop) {
    // Leaving early on equal text keeps a repeated update from restarting the pop.
    if (!label || label->text == text) return;
    label->text = text;
    if (!pop) return;
    engine::Transform* t = label->transform();
    // A pop still running from an earlier change is ended first, so that two tweens do not drive
    // the same scale.
    engine::Tweens::Kill(t);
    t->SetLocalScale(engine::Vec3(kPopScale));
    engine::Tweens::Scale(t, engine::Vec3(1), kPopTime).SetEase(engine::Ease::OutBack);
}

} // namespace Sources

ENGINE_COMPONENT(Sources::ThrowModeDirector, "ThrowModeDirector")
