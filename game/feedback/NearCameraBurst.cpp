/*
 * Scales a burst by changing the effect's start values just for the call to Play.
 */
#include "game/feedback/NearCameraBurst.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/anim/ParticleEffect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"

namespace Sources {

// Half way, at 12 units, the share is 0.3 + 0.7 * 0.5 = 0.65; from 24 units on it stays 1.
float NearCameraBurst::Scale(float distance) {
    const float share = std::clamp(distance / NEAR_DISTANCE, 0.0f, 1.0f);
    return SMALLEST + (1 - SMALLEST) * share;
}

void NearCameraBurst::Play(engine::ParticleEffect& effect) {
    const engine::Camera* camera = engine::Camera::main(effect.gameObject()->world());
    if (!camera) {
        effect.Play();
        return;
    }
    const float scale =
        Scale(glm::distance(effect.transform()->position(), camera->transform()->position()));
    // Kept to be put back after Play; otherwise each burst would shrink the next one further.
    const engine::Vec2 size = effect.startSize, lifetime = effect.startLifetime;
    effect.startSize = size * scale;
    effect.startLifetime = lifetime * scale;
    effect.Play();
    effect.startSize = size;
    effect.startLifetime = lifetime;
}

} // namespace Sources
