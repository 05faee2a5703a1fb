#pragma once
// BeerMan: a drunk runner. The runners are children of one group object that a spline follower
// carries along the road; each moves on his own inside it (all positions here are local to the
// group: z along the road, x across it, y up). He surges ahead and drops back in phases of random
// length, jumps over or steps around the obstacles his obstacle trigger meets, and now and then
// shows a floating text on the screen above his head. He carries a bottle that a hand snatches;
// the thrown bottle knocks him out (Dead), and he stays lying on the road behind the group.
//
// Phases, each of a random length in [minRandomTime, maxRandomTime] seconds: a first wait, then
// surge or drop-back (a coin decides), pause, the opposite one, pause, and so on for his whole
// life. They move him only while he runs: from Enable() until Dead().
//
// Animator flags: "Running", "Jump", "Dead"; the hand that takes his bottle pulses "Stumble".
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/Reflection.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/actors/EBeerManMoveState.h"
#include "game/actors/EBeerManType.h"
#include "game/actors/EGetAroundState.h"
#include "game/level/FollowSpline.h"
#include "game/util/ISceneReference.h"

namespace Sources {

class HandsController;
class Obstacle;

class BeerMan : public engine::Component, public ISceneReference {
public:
    /// The bottle he carries; hidden by the hand that takes it.
    engine::Ref<engine::GameObject> bottle;
    /// Distance moved per frame in a surge or drop-back phase (units per frame).
    float accelerationSpeed = 0.5f;
    /// Least length of a movement phase, and of the wait before the first one (seconds).
    float minRandomTime = 2;
    /// Greatest length of a movement phase (seconds).
    float maxRandomTime = 5;
    /// Its local rotation is the pose of a knocked-out runner.
    engine::Ref<engine::Transform> deadRotation;
    /// The follower of the runners' group; kept for the designer, nothing here uses it.
    engine::Ref<FollowSpline> beerManFollowSpline;
    /// Dust under the feet while running.
    engine::Ref<engine::ParticleEffect> footStepParticles;
    /// The floating text label, anchored at its canvas's centre.
    engine::Ref<engine::RectTransform> text;
    /// The canvas that holds the text.
    engine::Ref<engine::Canvas> canvas;
    /// Least (x) and greatest (y) wait in seconds before the text shows.
    engine::Vec2 textDelay{0, 0};
    /// Seconds the text stays.
    float textDuration = 2;
    /// Added to the text's canvas position (x and y are used; canvas units).
    engine::Vec3 textOffset{0, 0, 0};
    /// The runner's lane.
    EBeerManType beerManType = EBeerManType::Center;

    static void Reflect(engine::Fields<BeerMan>& f);

    /// The bottle he carries.
    engine::GameObject* Bottle() const { return bottle.Get(); }
    /// The runner's animation state machine.
    engine::Animator* Animator() const { return _animator.Get(); }
    /// Knocked out.
    bool IsDead() const { return _isDead; }

    /// Starts running: called at the first tap of the level.
    void Enable();
    /// An obstacle met his obstacle trigger: a side runner jumps it; the centre runner jumps with
    /// the tuned chance, otherwise steps to the side the obstacle asks for. Restarts a jump or
    /// side-step already under way.
    void OnObstacleTrigger(const Obstacle& obstacle);
    /// Knocked out by a thrown bottle: falls, tells the player, and stays behind on the road.
    void Dead();

    /// Finds his animator and the player, and notes his base height.
    void OnCreate() override;
    /// Schedules the first movement phase.
    void Start() override;
    /// Jump, side-step, surge or drop-back, and the text following him on the screen.
    void Update() override;

private:
    void HandleJump();
    void HandleGetAround();
    void ChangeMoveState(EBeerManMoveState state);
    void StartTextDelay();
    void JumpObstacle();
    void GetAroundObstacle(EGetAroundState state);
    /// Puts the text over him on the screen, at `textOffset` from where the main camera sees him.
    void PlaceText();
    /// Shows or hides the text's scene object, when there is one.
    void SetTextShown(bool shown);
    /// Sets a flag on his animator, when he has one.
    void SetFlag(const char* name, bool value);

    engine::Ref<engine::Animator> _animator;
    EBeerManMoveState _moveState = EBeerManMoveState::None;
    EBeerManMoveState _lastState = EBeerManMoveState::None;
    bool _isDead = false;
    bool _isDisable = true;
    bool _isJumping = false;
    bool _isGetAround = false;
    float _jumpTime = 0;
    float _getAroundTime = 0;
    bool _getAroundRight = false;
    float _initialLocalPositionY = 0;
    bool _isShowText = false;
    engine::Ref<HandsController> _handsController;
};

} // namespace Sources
