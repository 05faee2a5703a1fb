#pragma once
// Obstacle: a roadside object that the road generator places on the tiles. Its colliders carry the
// tag "Obstacle". A breakable one bursts under a hand: its intact parts stop colliding and its
// pieces fly off along the obstacle's forward axis, hidden again `obstaclesTimeToDestroy` seconds
// later. An unbreakable one makes the hands bounce back (the hand trigger decides which). Runners
// jump over obstacles or step around them to the side in GetAroundState.
#include <vector>

#include "engine/anim/ParticleEffect.h"
#include "engine/core/Component.h"
#include "engine/data/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/actors/EGetAroundState.h"
#include "game/util/ISceneReference.h"

namespace Sources {

class Obstacle : public engine::Component, public ISceneReference {
public:
    /// Breaks when a hand hits it.
    bool isDestroyable = false;
    /// The pieces that fly apart.
    std::vector<engine::Ref<engine::Rigidbody>> explosionRigidbodies;
    /// The pieces' colliders, off until the break.
    std::vector<engine::Ref<engine::Collider>> explosionColliders;
    /// Rigid bodies of the intact object.
    std::vector<engine::Ref<engine::Rigidbody>> defaultRigidbodies;
    /// Colliders of the intact object.
    std::vector<engine::Ref<engine::Collider>> defaultColliders;
    /// The trigger volume that hands and runners meet.
    engine::Ref<engine::Collider> trigger;
    /// Burst shown at the break.
    engine::Ref<engine::ParticleEffect> destroyParticle;
    /// Read by nobody; kept for the designer.
    bool notJump = false;
    /// Read by nobody; kept for the designer.
    bool onlyJump = false;

    static void Reflect(engine::Fields<Obstacle>& f);

    bool IsDestroyable() const { return isDestroyable; }
    bool NotJump() const { return notJump; }
    bool OnlyJump() const { return onlyJump; }
    /// The side for runners to step to; set by the road generator.
    EGetAroundState GetAroundState() const { return _getAroundState; }
    void SetGetAroundState(EGetAroundState state) { _getAroundState = state; }

    /// Bursts the obstacle: trigger and intact colliders off, pieces pushed along the forward axis
    /// by `explosionPower`, pieces hidden after `obstaclesTimeToDestroy` seconds of game time.
    void Break();

private:
    EGetAroundState _getAroundState = EGetAroundState::None;
};

} // namespace Sources
