/*
 * Moves one runner about within his group and takes him out of it when he is knocked out. Two
 * chains of After timers run beside Update: one switches between surging, resting and dropping
 * back, the other shows and hides his text. Obstacles start a jump or a sidestep, which Update
 * plays out over the following frames from a trajectory curve. Dead puts an end to it: Update
 * returns at once, the text cycle does not start again, and he is moved out of the group.
 */
#include "game/actors/BeerMan.h"

#include "engine/base/Log.h"
#include "engine/app/Random.h"
#include "engine/app/Time.h"
#include "engine/app/World.h"
#include "engine/data/ComponentRegistry.h"
#include "game/actors/Obstacle.h"
#include "game/app/Game.h"
#include "game/player/HandsController.h"
#include "game/util/CanvasPositioningExtensions.h"

namespace Sources {

namespace {

// Runners surge and drop back within this distance of their place in the group (units, local z).
constexpr float kMoveRange = 5;
// A knocked-out runner is lifted this much so that he lies on the road, not in it (units).
constexpr float kDeadLift = 0.3f;

/// How far into a move of `duration` seconds `elapsed` is; a move of no duration is over at once.
float Fraction(float elapsed, float duration) { return duration > 0 ? elapsed / duration : 1; }

} // namespace

void BeerMan::Reflect(engine::Fields<BeerMan>& f) {
    f("bottle", &BeerMan::bottle)
     ("accelerationSpeed", &BeerMan::accelerationSpeed)
     ("minRandomTime", &BeerMan::minRandomTime)
     ("maxRandomTime", &BeerMan::maxRandomTime)
     ("deadRotation", &BeerMan::deadRotation)
     ("beerManFollowSpline", &BeerMan::beerManFollowSpline)
     ("footStepParticles", &BeerMan::footStepParticles)
     ("text", &BeerMan::text)
     ("canvas", &BeerMan::canvas)
     ("textDelay", &BeerMan::textDelay)
     ("textDuration", &BeerMan::textDuration)
     ("textOffset", &BeerMan::textOffset)
     ("beerManType", &BeerMan::beerManType)
     ("_animator", &BeerMan::_animator)
     ("_moveState", &BeerMan::_moveState)
     ("_lastState", &BeerMan::_lastState)
     ("_isDead", &BeerMan::_isDead)
     ("_isDisable", &BeerMan::_isDisable)
     ("_isJumping", &BeerMan::_isJumping)
     ("_isGetAround", &BeerMan::_isGetAround)
     ("_jumpTime", &BeerMan::_jumpTime)
     ("_getAroundTime", &BeerMan::_getAroundTime)
     ("_getAroundRight", &BeerMan::_getAroundRight)
     ("_initialLocalPositionY", &BeerMan::_initialLocalPositionY)
     ("_isShowText", &BeerMan::_isShowText)
     ("_handsController", &BeerMan::_handsController);
}

void BeerMan::OnCreate() {
    _animator = GetComponent<engine::Animator>();
    // Jump heights are added to this resting height, and he returns to it on landing: at rest
    // height 1, a curve value of 2 puts him at 3.
    _initialLocalPositionY = transform()->localPosition().y;
    _handsController = gameObject()->world().FindFirst<HandsController>();
}

void BeerMan::Start() {
    // The random wait and the even choice of direction let runners with the same settings fall out
    // of step.
    After(engine::Random::Range(minRandomTime, maxRandomTime), [this] {
        ChangeMoveState(engine::Random::value() < 0.5f ? EBeerManMoveState::Acceleration : EBeerManMoveState::Deceleration);
    });
}

// Moves alternate with rests, and each call schedules the next after a random time. A move is
// noted in _lastState and followed by None; None is followed by the opposite of the last move. The
// order is thus Acceleration, None, Deceleration, None, Acceleration.
void BeerMan::ChangeMoveState(EBeerManMoveState state) {
    _moveState = state;
    After(engine::Random::Range(minRandomTime, maxRandomTime), [this, state] {
        if (state == EBeerManMoveState::None) {
            ChangeMoveState(_lastState == EBeerManMoveState::Acceleration ? EBeerManMoveState::Deceleration
                                                                          : EBeerManMoveState::Acceleration);
        } else {
            _lastState = state;
            ChangeMoveState(EBeerManMoveState::None);
        }
    });
}

void BeerMan::Update() {
    if (_isDead || _isDisable) return;
    if (_isJumping) HandleJump();
    if (_isGetAround) HandleGetAround();

    // Along his own forward axis, worked out in the group's space: far down the road, world
    // coordinates are large and a step through them would make him drift off his lane.
    engine::Transform* self = transform();
    // Read after the jump and the sidestep have placed him, so the step is added to their result;
    // a position read earlier would undo them when written back.
    const engine::Vec3 p = self->localPosition();
    const engine::Vec3 step = engine::Rotate(self->localRotation(), engine::Vec3(0, 0, accelerationSpeed));
    // The limit is tested before the step, so he may pass it by up to one step: from z 4.9 a step
    // of 0.2 takes him to 5.1, where he surges no further.
    if (_moveState == EBeerManMoveState::Acceleration && p.z < kMoveRange)
        self->SetLocalPosition(p + step);
    else if (_moveState == EBeerManMoveState::Deceleration && p.z > -kMoveRange)
        self->SetLocalPosition(p - step);

    // Done last, so the text is placed from where he stands after this frame's movement.
    if (_isShowText) PlaceText();
}

void BeerMan::PlaceText() {
    if (!text || !canvas) return;
    const engine::Vec3 p = ::Game::Utils::CanvasPositioningExtensions::WorldToCanvasPosition(*canvas, transform()->position());
    text->anchoredPosition = engine::Vec2(p.x + textOffset.x, p.y + textOffset.y);
}

void BeerMan::HandleJump() {
    const float duration = Game::Config().JumpTime();
    const engine::Vec3 p = transform()->localPosition();
    transform()->SetLocalPosition(
        engine::Vec3(p.x, Game::Config().JumpTrajectory().Evaluate(Fraction(_jumpTime, duration)) + _initialLocalPositionY, p.z));
    _jumpTime += engine::Time::deltaTime();
    if (_jumpTime < duration) return;
    SetFlag("Jump", false);
    if (footStepParticles) footStepParticles->Play();
    _isJumping = false;
    // Time advances after the curve is sampled, so the last sample may fall short of the curve's
    // end. Setting the height outright keeps any remainder from staying with him.
    transform()->SetLocalPosition(engine::Vec3(p.x, _initialLocalPositionY, p.z));
}

void BeerMan::HandleGetAround() {
    const float duration = Game::Config().GetAroundTime();
    const float a = Game::Config().GetAroundTrajectory().Evaluate(Fraction(_getAroundTime, duration));
    const engine::Vec3 p = transform()->localPosition();
    // x is replaced, not added to, so the sidestep is measured from local x 0, where he is also
    // put when it ends. A curve value of 1.5 gives 1.5 to the right and -1.5 otherwise.
    transform()->SetLocalPosition(engine::Vec3(_getAroundRight ? a : -a, p.y, p.z));
    _getAroundTime += engine::Time::deltaTime();
    if (_getAroundTime < duration) return;
    _isGetAround = false;
    transform()->SetLocalPosition(engine::Vec3(0, p.y, p.z));
}

void BeerMan::OnObstacleTrigger(const Obstacle& obstacle) {
    // Only a Center runner can sidestep, in keeping with HandleGetAround, which ends at local x 0;
    // the other types jump every time. With a ChanceToJump of 0.3, a Center runner jumps about
    // three times in ten.
    if (beerManType != EBeerManType::Center || engine::Random::value() < Game::Config().ChanceToJump())
        JumpObstacle();
    else
        GetAroundObstacle(obstacle.GetAroundState());
}

void BeerMan::JumpObstacle() {
    // A trigger in mid-jump starts the curve again from its beginning.
    _jumpTime = 0;
    _isJumping = true;
    SetFlag("Jump", true);
    if (footStepParticles) footStepParticles->Stop();
}

void BeerMan::GetAroundObstacle(EGetAroundState state) {
    _getAroundTime = 0;
    _isGetAround = true;
    // Any state other than Right is played to the left.
    _getAroundRight = state == EGetAroundState::Right;
}

void BeerMan::Enable() {
    _isDisable = false;
    SetFlag("Running", true);
    if (footStepParticles) footStepParticles->Play();
    // Each call starts a text cycle of its own, beside any already running, so call Enable once
    // per runner.
    StartTextDelay();
}

void BeerMan::StartTextDelay() {
    if (_isDead) return;
    After(engine::Random::Range(textDelay.x, textDelay.y), [this] {
        // He may have been knocked out during the wait.
        if (_isDead) return;
        // Placed at once: it is drawn this frame, before his next step would move it over him.
        PlaceText();
        SetTextShown(true);
        _isShowText = true;
        After(textDuration, [this] {
            SetTextShown(false);
            _isShowText = false;
            // The cycle is wait, show for textDuration, hide, and wait again. If he died while the
            // text was up, it has just been hidden and the cycle ends here.
            StartTextDelay();
        });
    });
}

void BeerMan::Dead() {
    // A second bottle at the same runner finds him down already: he falls and reports only once.
    if (_isDead) return;
    if (footStepParticles) footStepParticles->Stop();
    SetFlag("Dead", true);
    // Set before the controller is told, so a call that leads back into Dead returns at once.
    _isDead = true;

    engine::Transform* self = transform();
    if (deadRotation)
        self->SetLocalRotation(deadRotation->localRotation());
    else
        engine::Log::Error("BeerMan on '{}': no deadRotation; he falls without turning", gameObject()->name);
    self->SetLocalPosition(self->localPosition() + engine::Vec3(0, kDeadLift, 0));

    // Searched for again in case the controller was not there yet when OnCreate ran.
    if (!_handsController) _handsController = gameObject()->world().FindFirst<HandsController>();
    if (_handsController)
        _handsController->OnBeerManDead();
    else
        engine::Log::Error("BeerMan on '{}': no HandsController in the scene to tell of the knock-out", gameObject()->name);

    engine::Transform* group = self->parent();
    // Left until last because the turn and the lift above are set in the group's space. One level
    // up, the group's movement no longer carries him along; if the group has no parent, neither
    // has he.
    self->SetParent(group ? group->parent() : nullptr, true);
}

void BeerMan::SetTextShown(bool shown) {
    if (text) text->gameObject()->SetActive(shown);
}

void BeerMan::SetFlag(const char* name, bool value) {
    if (_animator) _animator->SetBool(name, value);
}

} // namespace Sources

ENGINE_COMPONENT(Sources::BeerMan, "BeerMan")
