/*
 * Swaps an intact obstacle for its loose pieces. Break does the whole switch in one call, turning
 * the intact parts off before it frees and pushes the pieces, and leaves a timer to hide them.
 * Empty entries in the lists are skipped.
 */
#include "game/actors/Obstacle.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "game/app/Game.h"
#include "game/feedback/NearCameraBurst.h"

namespace Sources {

void Obstacle::Reflect(engine::Fields<Obstacle>& f) {
    f("isDestroyable", &Obstacle::isDestroyable)
     ("explosionRigidbodies", &Obstacle::explosionRigidbodies)
     ("explosionColliders", &Obstacle::explosionColliders)
     ("defaultRigidbodies", &Obstacle::defaultRigidbodies)
     ("defaultColliders", &Obstacle::defaultColliders)
     ("trigger", &Obstacle::trigger)
     ("destroyParticle", &Obstacle::destroyParticle)
     ("notJump", &Obstacle::notJump)
     ("onlyJump", &Obstacle::onlyJump)
     ("_getAroundState", &Obstacle::_getAroundState);
}

void Obstacle::Break() {
    if (trigger) trigger->SetEnabled(false);
    if (destroyParticle) NearCameraBurst::Play(*destroyParticle);
    for (const auto& collider : defaultColliders)
        if (collider) collider->SetEnabled(false);
    // Runs after the intact colliders are switched off, so a collider listed in both sets ends up
    // enabled.
    for (const auto& collider : explosionColliders)
        if (collider) collider->SetEnabled(true);
    for (const auto& body : defaultRigidbodies) {
        if (!body) continue;
        body->isKinematic = true;
        body->detectCollisions = false;
    }
    const engine::Vec3 push = transform()->forward() * Game::Config().ObstaclesExplosionPower();
    for (const auto& body : explosionRigidbodies) {
        if (!body) continue;
        // A kinematic body does not respond to forces, so this has to be cleared before the
        // impulse. All pieces get the same impulse, so heavier ones fly off more slowly.
        body->isKinematic = false;
        body->AddForce(push, engine::ForceMode::Impulse);
    }
    After(Game::Config().ObstaclesTimeToDestroy(), [this] {
        // Each piece is tested again, since it may have gone while the timer ran.
        for (const auto& body : explosionRigidbodies)
            if (body) body->gameObject()->SetActive(false);
    });
}

} // namespace Sources

ENGINE_COMPONENT(Sources::Obstacle, "Obstacle")
