#pragma once
// HandTrigger: the trigger volume at a hand's tip (its object carries the tag "Hand"). It sorts what
// the hand touches by the other object's tag and turns it into game events:
//   "Obstacle"      a breakable one breaks 0.05 s later (the player slows down at once); an
//                   unbreakable one bounces the hands back, unless a bottle is held;
//   "BeerMan"       with neither a bottle nor a safe in hand, a runner who is not knocked out and
//                   still carries his bottle loses it to this hand, stumbles, and becomes the
//                   bottle's target;
//   "Policeman"     falls ("Dead") and his collider goes off; a bystander also stops walking;
//   "BossThrowing"  a weapon on the road is picked up (unless one is already held).
// It holds the hand's two props (a bottle and a safe shown in the hand). Its animator (on the hand
// model) gets "Hit" for hitAnimationDuration seconds and "TakeBottle" while a bottle is held.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/Reflection.h"
#include "game/util/ISceneReference.h"

namespace Sources {

class BeerMan;
class HandsController;
class Obstacle;

class HandTrigger : public engine::Component, public ISceneReference {
public:
    /// This hand's bottle prop, shown while a bottle is held.
    engine::Ref<engine::GameObject> bottle;
    /// This hand's safe prop, shown while a safe is held.
    engine::Ref<engine::GameObject> safe;
    /// This is the left hand.
    bool isLeft = false;
    /// Seconds the hand's "Hit" flag stays raised.
    float hitAnimationDuration = 0.25f;

    static void Reflect(engine::Fields<HandTrigger>& f);

    /// A safe on the road was touched by this hand: unless a bottle or a safe is held already, it
    /// is now held, and its prop shown.
    void GetSafe();

    /// Finds the controller of the nearest ancestor and the animator on its own object.
    void OnCreate() override;
    /// Sorts the touched object by its tag.
    void OnTriggerBegin(engine::Collider* other) override;

private:
    void OnObstacleHit(Obstacle& obstacle);
    void OnBeerManHit(BeerMan& beerMan);
    /// Raises "Hit" on this hand and lowers it after hitAnimationDuration.
    void PulseHit();

    engine::Ref<HandsController> _handsController;
    engine::Ref<engine::Animator> _animator;
};

} // namespace Sources
