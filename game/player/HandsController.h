#pragma once
// HandsController: the player. It owns two stretchable hands, each a spline whose last node is the
// tip (positions in the hand spline's space, +z forward along the run). While the primary pointer
// is held the tips grow forward by `speed` per frame, steered sideways by the joystick (a full
// deflection steers at 45°), leaving a joint every `nodeDistance`, up to z = `maxHandLength`. On
// release, after a bounce off an obstacle, or while a bottle is held, they pull back along their own
// joints by `speedWithBottle` per frame until two nodes remain and the tip is within
// `minHandLength` of the base: the hand is home ("Idle").
//
// The core loop: the first press starts the run (followers and runners). A runner touched by a hand
// gives his bottle; once home the player drinks (`drinkDelay`), and the next release outside a turn
// throws it back at him (`throwDelay` after the throw animation starts). A safe in hand is thrown
// forward; a weapon at the boss. When the level's last bottle leaves the hand the player stops and,
// `winDelay` later, the level controller is told of the win. Releases in the last 70 % of a turn
// section throw nothing.
//
// Animator flags on its own object: "Idle", "Hit", "DrinkLeft", "DrinkRight", "ThrowLeft",
// "ThrowRight"; "TakeBottle" is lowered on the throwing hand's model.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/Reflection.h"
#include "engine/motion/Spline.h"
#include "game/level/FollowSpline.h"
#include "game/util/ISceneReference.h"

namespace Sources::UI {
class ScreenGame;
}

namespace Sources {

class BeerMan;
class LevelController;
class LevelGenerator;

class HandsController : public engine::Component, public ISceneReference {
public:
    /// The left hand's spline.
    engine::Ref<engine::Spline> leftHand;
    /// The right hand's spline.
    engine::Ref<engine::Spline> rightHand;
    /// The left hand's model; its animator holds "TakeBottle".
    engine::Ref<engine::Transform> leftHandModel;
    /// Pivot at the left tip, moved with it.
    engine::Ref<engine::Transform> leftHandPivot;
    /// Cork of the bottle in the left hand; hidden when drinking starts.
    engine::Ref<engine::GameObject> leftCork;
    /// Beer spray while drinking from the left hand.
    engine::Ref<engine::ParticleEffect> leftBeerParticle;
    engine::Ref<engine::Transform> rightHandModel;
    engine::Ref<engine::Transform> rightHandPivot;
    engine::Ref<engine::GameObject> rightCork;
    engine::Ref<engine::ParticleEffect> rightBeerParticle;
    /// Moves the player along the road.
    engine::Ref<FollowSpline> playerFollowSpline;
    /// Moves the runners' group along the road.
    engine::Ref<FollowSpline> beerManFollowSpline;
    /// Source of the turn sections; the nearest ancestor's when not set.
    engine::Ref<LevelGenerator> levelGenerator;
    /// Where a weapon is held.
    engine::Ref<engine::Transform> weaponPoint;
    /// The boss, target of thrown weapons.
    engine::Ref<engine::Transform> boss;
    /// Told when the level is won.
    engine::Ref<LevelController> levelController;
    /// The runners, started at the first press.
    std::vector<engine::Ref<BeerMan>> beerMans;

    static void Reflect(engine::Fields<HandsController>& f);

    /// A hand touched an unbreakable obstacle without a bottle: pull back until home; "Hit" for 0.5 s.
    void ObstacleHit();
    /// A hand broke an obstacle: the player slows to `slowdownSpeed` for `slowdownTime` seconds.
    void OnDestroyObstacle();
    /// A hand took a runner's bottle (the hand's own bottle prop); that runner becomes the target.
    void BeerManHit(bool isLeft, engine::GameObject* bottle, BeerMan* beerMan);
    /// A hand took a safe (the hand's own safe prop).
    void OnGetSafe(bool isLeft, engine::GameObject* safe);
    /// A hand touched a weapon: held at weaponPoint unless one is already held.
    void OnGetWeapon(engine::Transform* weaponTransform);
    /// A runner was knocked out: the next hit check lights; after the last bottle the runners stop.
    void OnBeerManDead();
    /// A bottle is in hand.
    bool HasBottle() const { return _hasBottle; }
    /// A safe is in hand.
    bool HasSafe() const { return _hasSafe; }
    /// Bottles still to be thrown in this level.
    int Targets() const { return _targets; }
    /// The next release of the pointer throws.
    bool IsReadyToThrow() const { return _isReadyToThrow; }

    /// Finds its animator, the level generator when not set, and subscribes to the joystick.
    void OnCreate() override;
    /// Finds the in-game screen and reads the level's bottle count.
    void Start() override;
    /// Waits for the first press; then the throw check and both hands' step.
    void Update() override;

private:
    bool IsInTurn() const;
    void UpdateHand(engine::Spline& spline, engine::Transform* handPivot);
    void ReachOut(engine::Spline& spline, engine::Transform* handPivot);
    void PullBack(engine::Spline& spline, engine::Transform* handPivot);
    void StartRun();
    void StartDrink();
    void ThrowObject();
    void ThrowWeapon();
    /// Lowers "TakeBottle" on the model of the hand that threw.
    void LowerTakeBottle();
    /// Sets both hand pivots' local rotation.
    void SetPivotRotations(engine::Quat rotation);
    void SetFlag(const char* name, bool value);

    bool _isTapHold = false;
    float _joystickHorizontal = 0;
    bool _hasBottle = false;
    engine::Ref<engine::Animator> _animator;
    bool _isBottleThrowing = false;
    bool _isLeft = false;
    engine::Ref<engine::GameObject> _throwingObject;
    bool _isReadyToThrow = false;
    bool _isWaitingForStart = true;
    bool _isObstacleHit = false;
    bool _hasSafe = false;
    engine::Ref<UI::ScreenGame> _screenGame;
    bool _isTapToThrowTutorial = false;
    engine::Ref<engine::Transform> _weapon;
    engine::Ref<BeerMan> _beerManTarget;
    int _targets = 0;
};

} // namespace Sources
