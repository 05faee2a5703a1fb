/*
 * Drives the player's two hands from the first press to the win. Joystick events set the tap
 * state, and Update stretches each hand's spline while the tap is held or pulls it back otherwise.
 * HandTrigger reports what was touched, which fills one held-object state shared by both hands.
 * PullBack makes the held object ready once a hand is home, and a pointer release then starts a
 * throw that finishes after a delay and clears the state. Bottles thrown count _targets down to
 * the win.
 */
#include "game/player/HandsController.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Input.h"
#include "engine/base/Log.h"
#include "engine/app/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/app/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/actors/BeerMan.h"
#include "game/app/Game.h"
#include "game/app/PrefUtils.h"
#include "game/level/LevelController.h"
#include "game/level/LevelGenerator.h"
#include "game/player/JoystickController.h"
#include "game/player/ThrowingBottle.h"
#include "game/player/ThrowingSafe.h"
#include "game/player/Weapon.h"
#include "game/ui/ScreenGame.h"

namespace Sources {

namespace {

/// Seconds the player's "Hit" flag stays raised after a bounce.
constexpr float kObstacleHitDuration = 0.5f;
/// The direction point of a hand's tip lies this far ahead of it.
const engine::Vec3 kTipHandle{0, 0, 10};
/// While pulling back the pivot trails the tip by this much.
const engine::Vec3 kPullBackPivotOffset{0, 0, -0.2f};
/// A throw is held back after this fraction of a turn section.
constexpr float kTurnThrowLimit = 0.3f;

void SetLabel(engine::Text* label, bool enabled) {
    if (label) label->SetEnabled(enabled);
}

} // namespace

void HandsController::Reflect(engine::Fields<HandsController>& f) {
    f("leftHand", &HandsController::leftHand);
    f("rightHand", &HandsController::rightHand);
    f("leftHandModel", &HandsController::leftHandModel);
    f("leftHandPivot", &HandsController::leftHandPivot);
    f("leftCork", &HandsController::leftCork);
    f("leftBeerParticle", &HandsController::leftBeerParticle);
    f("rightHandModel", &HandsController::rightHandModel);
    f("rightHandPivot", &HandsController::rightHandPivot);
    f("rightCork", &HandsController::rightCork);
    f("rightBeerParticle", &HandsController::rightBeerParticle);
    f("playerFollowSpline", &HandsController::playerFollowSpline);
    f("beerManFollowSpline", &HandsController::beerManFollowSpline);
    f("levelGenerator", &HandsController::levelGenerator);
    f("weaponPoint", &HandsController::weaponPoint);
    f("boss", &HandsController::boss);
    f("levelController", &HandsController::levelController);
    f("beerMans", &HandsController::beerMans);
    f("_isTapHold", &HandsController::_isTapHold);
    f("_joystickHorizontal", &HandsController::_joystickHorizontal);
    f("_hasBottle", &HandsController::_hasBottle);
    f("_animator", &HandsController::_animator);
    f("_isBottleThrowing", &HandsController::_isBottleThrowing);
    f("_isLeft", &HandsController::_isLeft);
    f("_throwingObject", &HandsController::_throwingObject);
    f("_isReadyToThrow", &HandsController::_isReadyToThrow);
    f("_isWaitingForStart", &HandsController::_isWaitingForStart);
    f("_isObstacleHit", &HandsController::_isObstacleHit);
    f("_hasSafe", &HandsController::_hasSafe);
    f("_screenGame", &HandsController::_screenGame);
    f("_isTapToThrowTutorial", &HandsController::_isTapToThrowTutorial);
    f("_weapon", &HandsController::_weapon);
    f("_beerManTarget", &HandsController::_beerManTarget);
    f("_targets", &HandsController::_targets);
}

void HandsController::OnCreate() {
    _animator = GetComponent<engine::Animator>();
    // A generator set by the designer is kept; the search is a fallback. Without either,
    // IsInTurn() answers false and no throw is held back for a turn.
    if (!levelGenerator) levelGenerator = gameObject()->GetComponentInParent<LevelGenerator>(true);
}

void HandsController::Start() {
    const std::string& name = gameObject()->name;
    // A missing reference is logged and does not stop the start. The code that uses these fields
    // tests them again and skips its part.
    auto require = [&name](bool present, const char* field, const char* consequence) {
        if (!present) engine::Log::Error("HandsController on '{}': {} is not set; {}", name, field, consequence);
    };
    require(leftHand && rightHand, "leftHand or rightHand", "the hands do not move");
    require(static_cast<bool>(playerFollowSpline), "playerFollowSpline", "the player does not run");
    require(static_cast<bool>(beerManFollowSpline), "beerManFollowSpline", "the runners' group does not run");
    require(static_cast<bool>(levelController), "levelController", "a win is not reported");
    for (size_t i = 0; i < beerMans.size(); ++i)
        if (!beerMans[i]) engine::Log::Error("HandsController on '{}': beerMans[{}] is not set; that runner is skipped", name, i);

    // Subscribed here rather than at creation: scene roots after this one are not live until then.
    engine::ObjectWorld& world = gameObject()->world();
    if (JoystickController* joystick = world.FindFirst<JoystickController>()) {
        joystick->OnMouseDown.Subscribe(this, [this](float horizontal) {
            // The value stays after the release and sets the sideways lean the next time ReachOut
            // runs.
            _joystickHorizontal = horizontal;
            _isTapHold = true;
        });
        joystick->OnMouseUp.Subscribe(this, [this] { _isTapHold = false; });
    } else {
        engine::Log::Error("HandsController on '{}': no JoystickController in the loaded scenes; the hands never reach out", name);
    }

    _screenGame = world.FindFirst<UI::ScreenGame>();
    if (!_screenGame && Game::UI) _screenGame = Game::UI->Show<UI::ScreenGame>();

    const auto& rows = Game::Config().LevelSettings();
    // The rows repeat every 15 levels: a stored level of 17 gives 17 % 15 = 2. A negative level
    // stays negative after % and becomes a huge size_t, so it ends in the error branch below.
    const size_t row = static_cast<size_t>(engine::Prefs::GetInt(Utils::PrefUtils::PREF_LEVEL, 0) % 15);
    if (row < rows.size()) _targets = rows[row].bottles;
    else engine::Log::Error("HandsController on '{}': the tuning record has no row {}; no bottle is to be thrown", name, row);
}

void HandsController::Update() {
    // The press that starts the run is used up here: the return keeps the hands and the throw out
    // of that frame.
    if (_isWaitingForStart) {
        if (engine::Input::GetPointerDown()) StartRun();
        return;
    }
    // A release that comes too early or inside a turn is dropped, not remembered, so the player
    // has to release again. A weapon goes before a bottle or safe when both are held.
    if (engine::Input::GetPointerUp() && _isReadyToThrow && !IsInTurn()) {
        if (_weapon) ThrowWeapon();
        else if (_throwingObject) ThrowObject();
    }
    if (leftHand) UpdateHand(*leftHand, leftHandPivot.Get());
    if (rightHand) UpdateHand(*rightHand, rightHandPivot.Get());
}

void HandsController::StartRun() {
    _isWaitingForStart = false;
    if (_screenGame) SetLabel(_screenGame->TxtTapToStart(), false);
    // Runners that are inactive in the scene are left alone, so a level can hold fewer than the
    // list names.
    for (const auto& beerMan : beerMans)
        if (beerMan && beerMan->gameObject()->activeInTree()) beerMan->Enable();
    if (playerFollowSpline) playerFollowSpline->StartFollow();
    if (beerManFollowSpline) beerManFollowSpline->StartFollow();
}

bool HandsController::IsInTurn() const {
    if (!playerFollowSpline || !levelGenerator) return false;
    const float rate = playerFollowSpline->Rate();
    const auto& turns = levelGenerator->TurnSections();
    const int section = static_cast<int>(std::floor(rate));
    // The whole part of the rate is the section and the rest is the progress through it. If
    // section 4 is a turn, a rate of 4.2 still allows a throw, while 4.5 holds it back because 0.5
    // is above 0.3.
    return std::find(turns.begin(), turns.end(), section) != turns.end() && std::fmod(rate, 1.0f) > kTurnThrowLimit;
}

void HandsController::UpdateHand(engine::Spline& spline, engine::Transform* handPivot) {
    // Both movements read the tip and the node before it, so a spline needs at least two nodes.
    if (spline.NodeCount() < 2) return;
    // A held bottle or a bounce pulls the hand back even while the tap is still held.
    if (!_isObstacleHit && _isTapHold && !_hasBottle) ReachOut(spline, handPivot);
    else PullBack(spline, handPivot);
}

void HandsController::ReachOut(engine::Spline& spline, engine::Transform* handPivot) {
    // A safe or a weapon stops the hand where it is for as long as the tap is held. After the
    // release PullBack brings it home and makes the object ready, so the throw takes another tap.
    if (_throwingObject || _weapon) return;
    const int last = spline.NodeCount() - 1;
    engine::SplineNode tip = spline.Node(last);
    const Config& config = Game::Config();
    // The limit is tested before the step, so the tip may pass it by up to one step: at 9.9 with a
    // limit of 10 and a step of 0.5, a straight reach ends at 10.4.
    if (tip.position.z >= config.MaxHandLength()) return;
    SetFlag("Idle", false);
    // The fixed z of 1 keeps the vector from being zero and makes the hand go forward. A
    // horizontal value of 1 gives about (0.71, 0, 0.71), which is 45 degrees to the side.
    const engine::Vec3 heading = glm::normalize(engine::Vec3(_joystickHorizontal, 0, 1));
    tip.position += heading * config.Speed();
    tip.direction = tip.position + kTipHandle;
    spline.SetNode(last, tip);
    // The copy becomes the new moving tip, and the old tip stays behind as a joint. With a node
    // distance of 2, a tip that reaches 2.1 from its joint leaves a joint there. For a moment the
    // two stand on the same point, a case PullBack has to handle.
    if (glm::distance(tip.position, spline.Node(last - 1).position) > config.NodeDistance()) spline.AddNode(tip);
    if (handPivot) handPivot->SetLocalPosition(tip.position);
    SetPivotRotations(engine::LookRotation(heading));
}

void HandsController::PullBack(engine::Spline& spline, engine::Transform* handPivot) {
    const int count = spline.NodeCount();
    engine::SplineNode tip = spline.Node(count - 1);
    const engine::Vec3 prev = spline.Node(count - 2).position;
    // Measured before this frame's step; both the test for being home and the removal of a joint
    // below use this value.
    const float dz = tip.position.z - prev.z;
    const Config& config = Game::Config();
    // The hand is home when just its base and tip are left and they are close together. This
    // branch runs again on each frame that PullBack finds the hand at rest, so what it does must
    // bear repeating.
    if (count == 2 && dz < config.MinHandLength()) {
        SetFlag("Idle", true);
        // _isBottleThrowing lets the drink start once per bottle. It stays up until the throw is
        // done and also tells ThrowObject that the held object is a bottle and not a safe.
        if (_hasBottle && !_isBottleThrowing) {
            _isBottleThrowing = true;
            StartDrink();
        }
        // A safe or a weapon needs no drink and is ready at once, whereas a bottle becomes ready
        // in StartDrink after the drink delay.
        if (_hasSafe || _weapon) _isReadyToThrow = true;
        // The flag is shared, so the first hand to get home ends the bounce for both.
        _isObstacleHit = false;
        return;
    }
    const engine::Vec3 toPrev = prev - tip.position;
    // A tip standing exactly on its joint has no way to go; the joint is dropped below instead.
    if (glm::length(toPrev) > 0) tip.position += glm::normalize(toPrev) * config.SpeedWithBottle();
    tip.direction = tip.position + kTipHandle;
    spline.SetNode(count - 1, tip);
    // The joint before the tip is removed, not the tip itself, so the tip next heads for the joint
    // further back. With 5 nodes, index 3 goes and the tip moves from index 4 to 3. The last two
    // nodes are kept as base and tip.
    if (dz < config.DistanceToRemoveNode() && count > 2) spline.RemoveNode(count - 2);
    if (handPivot) handPivot->SetLocalPosition(tip.position + kPullBackPivotOffset);
    const engine::Vec3 away = tip.position - prev;
    // So short a vector gives no dependable direction, and a zero one gives none, so the pivots
    // keep their last rotation.
    if (glm::length(away) <= 0.1f) return;
    const engine::Quat rotation = engine::LookRotation(away);
    if (rotation.y < 0) SetPivotRotations(rotation);
}

void HandsController::SetPivotRotations(engine::Quat rotation) {
    if (rightHandPivot) rightHandPivot->SetLocalRotation(rotation);
    if (leftHandPivot) leftHandPivot->SetLocalRotation(rotation);
}

void HandsController::ObstacleHit() {
    // The 0.5 s below time the animation flag alone. The bounce itself lasts until PullBack finds
    // a hand at home.
    _isObstacleHit = true;
    SetFlag("Hit", true);
    After(kObstacleHitDuration, [this] { SetFlag("Hit", false); });
}

void HandsController::OnDestroyObstacle() {
    if (!playerFollowSpline) return;
    playerFollowSpline->SetSpeed(Game::Config().SlowdownSpeed());
    After(Game::Config().SlowdownTime(), [this] {
        // A speed of 1 is the normal pace that the slowdown returns to.
        if (playerFollowSpline) playerFollowSpline->SetSpeed(1);
    });
}

void HandsController::BeerManHit(bool isLeft, engine::GameObject* bottle, BeerMan* beerMan) {
    // The side is remembered because the drink, the cork, the beer effect and the throw flag are
    // all chosen by it later. Readiness is not set here; it waits for the hand to come home.
    _isLeft = isLeft;
    _hasBottle = true;
    _throwingObject = bottle;
    _beerManTarget = beerMan;
    // The hint to tap is shown for the first bottle; once this flag is up, later bottles skip it.
    if (_isTapToThrowTutorial) return;
    _isTapToThrowTutorial = true;
    if (_screenGame) SetLabel(_screenGame->TxtTapToThrow(), true);
}

void HandsController::OnGetSafe(bool isLeft, engine::GameObject* safe) {
    _throwingObject = safe;
    _isLeft = isLeft;
    _hasSafe = true;
}

void HandsController::OnGetWeapon(engine::Transform* weaponTransform) {
    // A weapon already held is kept, and the newly touched one is left untouched where it is.
    if (_weapon || !weaponTransform) return;
    _weapon = weaponTransform;
    weaponTransform->SetParent(weaponPoint.Get(), false);
    weaponTransform->SetLocalPosition(engine::Vec3(0));
    weaponTransform->SetLocalRotation(engine::Quat(1, 0, 0, 0));
}

void HandsController::StartDrink() {
    const char* flag = _isLeft ? "DrinkLeft" : "DrinkRight";
    SetFlag(flag, true);
    NextFrame([this, flag] { SetFlag(flag, false); });
    const engine::Ref<engine::GameObject>& cork = _isLeft ? leftCork : rightCork;
    // This copy is captured below so that the effect stopped after the delay is the one started
    // here, whatever _isLeft says by then.
    engine::Ref<engine::ParticleEffect> beer = _isLeft ? leftBeerParticle : rightBeerParticle;
    if (cork) cork->SetActive(false);
    if (beer) beer->Play();
    After(Game::Config().DrinkDelay(), [this, beer] {
        _isReadyToThrow = true;
        if (beer) beer->Stop();
    });
}

void HandsController::ThrowObject() {
    if (_screenGame) SetLabel(_screenGame->TxtTapToThrow(), false);
    const char* flag = _isLeft ? "ThrowLeft" : "ThrowRight";
    SetFlag(flag, true);
    // _throwingObject and the held flags stay set during the delay, so the hand cannot reach out
    // or take something else before the object has left it.
    After(Game::Config().ThrowDelay(), [this, flag] {
        SetFlag(flag, false);
        engine::GameObject* prop = _throwingObject.Get();
        // A second release during the delay schedules a second callback. Once the first has
        // cleared _throwingObject, that one stops here, so the bottle is not counted twice.
        if (!prop) return;
        prop->SetActive(false);
        const Config& config = Game::Config();
        engine::ObjectWorld& world = gameObject()->world();
        // The copy starts from the world position and rotation of the prop just hidden, so the
        // object seems to leave the hand.
        const engine::Vec3 position = prop->transform()->position();
        const engine::Quat rotation = prop->transform()->rotation();
        if (_isBottleThrowing) {
            if (const engine::GameObject* original = config.ThrowingBottleTemplate().Get()) {
                engine::GameObject* thrown = world.Instantiate(original, position, rotation);
                if (auto* bottle = thrown->GetComponent<ThrowingBottle>()) bottle->Throw(_beerManTarget.Get());
            } else {
                engine::Log::Error("HandsController: the tuning record has no throwingBottleTemplate; the bottle vanishes");
            }
            LowerTakeBottle();
            _throwingObject = nullptr;
            // Bottles count when thrown, not when they hit, and this one counts even if no
            // template was found.
            _targets -= 1;
            _isBottleThrowing = false;
            _hasBottle = false;
            if (_targets == 0) {
                if (playerFollowSpline) playerFollowSpline->StopFollow();
                // The player stops at once, but the win is reported after WinDelay().
                After(config.WinDelay(), [this] {
                    if (levelController) levelController->OnWin(false);
                });
                _isReadyToThrow = true;
            } else {
                _isReadyToThrow = false;
            }
            return;
        }
        if (const engine::GameObject* original = config.ThrowingSafeTemplate().Get()) {
            engine::GameObject* thrown = world.Instantiate(original, position, rotation);
            thrown->SetActive(true);
            // The safe has no target: it goes in the direction this object faces at the moment of
            // the throw.
            if (auto* safe = thrown->GetComponent<ThrowingSafe>()) safe->Throw(transform()->forward());
        } else {
            engine::Log::Error("HandsController: the tuning record has no throwingSafeTemplate; the safe vanishes");
        }
        LowerTakeBottle();
        _hasSafe = false;
        _isReadyToThrow = false;
        _throwingObject = nullptr;
    });
}

void HandsController::ThrowWeapon() {
    SetFlag("ThrowRight", true);
    _isReadyToThrow = false;
    After(Game::Config().ThrowDelay(), [this] {
        // Cleared a second time on purpose: while _weapon is still set during the delay, PullBack
        // raises the flag again on each frame with a hand at home.
        _isReadyToThrow = false;
        SetFlag("ThrowRight", false);
        engine::Transform* weapon = _weapon.Get();
        if (!weapon) return;
        // No copy is made, unlike for a bottle or a safe. The picked-up object itself is thrown,
        // so it must leave weaponPoint before its flight.
        weapon->SetParent(nullptr, true);
        if (auto* thrown = weapon->gameObject()->GetComponent<Weapon>()) thrown->Throw(boss.Get());
        _weapon = nullptr;
    });
}

void HandsController::LowerTakeBottle() {
    // "TakeBottle" lives on the animator of the hand model, where HandTrigger raised it, and not
    // on _animator, which belongs to this object.
    engine::Transform* model = (_isLeft ? leftHandModel : rightHandModel).Get();
    if (!model) return;
    if (auto* animator = model->gameObject()->GetComponent<engine::Animator>()) animator->SetBool("TakeBottle", false);
}

void HandsController::OnBeerManDead() {
    if (_screenGame) {
        const auto& checks = _screenGame->BeerChecks();
        // Each death ticks the first check still off, among the first three at most. With two
        // already on, the third is ticked, and further deaths change nothing.
        for (size_t i = 0; i < std::min<size_t>(checks.size(), 3); ++i) {
            engine::Image* check = checks[i].Get();
            if (check && !check->enabled()) {
                check->SetEnabled(true);
                break;
            }
        }
    }
    // The runners' group stops at a death that comes after the last bottle was thrown; with
    // _targets still at 1 it runs on.
    if (_targets == 0 && beerManFollowSpline) beerManFollowSpline->StopFollow();
}

void HandsController::SetFlag(const char* name, bool value) {
    if (_animator) _animator->SetBool(name, value);
}

} // namespace Sources

ENGINE_COMPONENT(Sources::HandsController, "HandsController")
