/*
 * Once a frame this finds the pitch and yaw that face the target, limits and smooths them, and
 * writes them back with the old roll. Angles are wrapped first, so that the limits and the
 * smoothing work on one scale.
 */
#include "game/util/LookAt.h"

#include <algorithm>

#include "engine/app/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"

namespace Sources {

namespace {
// Smoothing rates below this would stall the turn.
constexpr float kLeastSpeed = 0.01f;
} // namespace

float LookAt::WrapAngle(float angle) { return engine::WrapAngle(angle); }

void LookAt::PostUpdate() {
    if ((!_xAxis && !_yAxis) || !_target) return;
    engine::Transform* self = transform();
    const engine::Vec3 current = self->eulerAngles();
    const engine::Quat look = engine::LookRotation(_target->position() - self->position());
    // The offset is multiplied on the right, so it turns about the axes of the look direction, not
    // the world's.
    const engine::Vec3 desired = engine::EulerAngles(look * engine::Euler(_offsetAngle.x, _offsetAngle.y, 0));

    float pitch = _xAxis ? WrapAngle(desired.x) : WrapAngle(current.x);
    float yaw = _yAxis ? WrapAngle(desired.y) : WrapAngle(current.y);
    if (_clampAngleLook) {
        // With offset 10 and maximum 30 the pitch stays in [-20, 40]. The maximum must not be
        // negative: std::clamp needs its lower bound at or below the upper.
        pitch = std::clamp(pitch, _offsetAngle.x - _maxAnglesLook.x, _offsetAngle.x + _maxAnglesLook.x);
        yaw = std::clamp(yaw, _offsetAngle.y - _maxAnglesLook.y, _offsetAngle.y + _maxAnglesLook.y);
    }
    const float dt = engine::Time::deltaTime();
    // At speed 10 and a 0.02 s frame the fraction is 0.2, so going from 0 to 50 gives 10.
    if (_xAxisSmooth) pitch = engine::Lerp(WrapAngle(current.x), pitch, std::max(_speedAxisX, kLeastSpeed) * dt);
    if (_yAxisSmooth) yaw = engine::Lerp(WrapAngle(current.y), yaw, std::max(_speedAxisY, kLeastSpeed) * dt);
    self->SetEulerAngles({pitch, yaw, current.z});
}

void LookAt::SaveOffsetRotation() {
    const engine::Vec3 angles = transform()->eulerAngles();
    _offsetAngle = {angles.x, angles.y};
}

} // namespace Sources

ENGINE_COMPONENT(Sources::LookAt, "LookAt")
