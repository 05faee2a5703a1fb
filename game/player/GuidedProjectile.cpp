/*
 * Moves a thrown object by setting its transform each frame until its flight time is used up. A
 * derived class supplies Aim and Arrive and calls Launch, which records the start; Update then
 * does the steps and ends with Arrive and Break.
 */
#include "game/player/GuidedProjectile.h"

#include "engine/app/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/app/Game.h"
#include "game/feedback/NearCameraBurst.h"

namespace Sources {

void GuidedProjectile::Reflect(engine::Fields<GuidedProjectile>& f) {
    f("destroyParticle", &GuidedProjectile::destroyParticle)
     ("_isActive", &GuidedProjectile::_isActive)
     ("_startPosition", &GuidedProjectile::_startPosition)
     ("_timer", &GuidedProjectile::_timer)
     ("_rigidbodies", &GuidedProjectile::_rigidbodies);
}

void GuidedProjectile::OnCreate() {
    for (engine::Rigidbody* body : gameObject()->GetComponentsInChildren<engine::Rigidbody>()) _rigidbodies.emplace_back(body);
}

void GuidedProjectile::Launch() {
    _isActive = true;
    _startPosition = transform()->position();
}

void GuidedProjectile::Update() {
    if (!_isActive) return;
    const Config& config = Game::Config();
    const float dt = engine::Time::deltaTime();
    _timer += dt;
    const float t = _timer / config.ThrowingTime();
    // The end is tested before the move, so the last frame does not place the object on the aim.
    // The flag drops first, so IsActive() is already false inside Arrive.
    if (t >= 1) {
        _isActive = false;
        Arrive();
        Break();
        return;
    }
    const engine::Vec3 offset(config.TrajectoryX().Evaluate(t), config.TrajectoryY().Evaluate(t),
                              config.TrajectoryZ().Evaluate(t));
    engine::Transform* self = transform();
    // Aim() is asked again each frame, so a moving target is followed. From z 0 to an aim at z 10,
    // t = 0.25 gives 2.5 plus the curve offsets.
    self->SetPosition(_startPosition + t * (Aim() - _startPosition) + offset);
    const engine::Quat spin = glm::angleAxis(glm::radians(dt * config.RotateSpeed()), engine::Vec3(1, 0, 0));
    self->SetRotation(spin * self->rotation());
}

void GuidedProjectile::Break() {
    for (const auto& body : _rigidbodies)
        if (body) body->isKinematic = false;
    if (destroyParticle) NearCameraBurst::Play(*destroyParticle);
}

} // namespace Sources
