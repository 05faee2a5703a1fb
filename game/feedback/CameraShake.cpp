/*
 * Displaces the object for drawing only. Shake just raises the trauma; PostUpdate lets it fall,
 * notes the rest pose and applies the shaken one, and a routine calls Settle at the end of the
 * frame to undo it. The two must alternate: a second PostUpdate before Settle would take the
 * shaken pose for the rest pose.
 */
#include "game/feedback/CameraShake.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/app/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"

namespace Sources {

namespace {
/// How close a pose must be to the shaken one to count as still the shake's (units; quaternion dot).
constexpr float kSamePose = 1e-5f;
} // namespace

void CameraShake::Reflect(engine::Fields<CameraShake>& f) {
    f("amplitude", &CameraShake::amplitude)
     ("angle", &CameraShake::angle)
     ("frequency", &CameraShake::frequency)
     ("duration", &CameraShake::duration);
    f.Method("Shake", &CameraShake::ShakeFully);
}

// Shakes of 0.7 and 0.6 in a row give 1, not 1.3.
void CameraShake::Shake(float strength) { _trauma = std::clamp(_trauma + strength, 0.0f, 1.0f); }

engine::Vec3 CameraShake::WorldLean() const {
    const engine::Transform* parent = transform()->parent();
    return parent ? parent->TransformDirection(_lean) : _lean;
}

void CameraShake::OnEnable() { _settling = StartRoutine(SettleAfterEachFrame()); }

void CameraShake::OnDisable() {
    // With the routine stopped nothing else would take the offset back, so it is done here.
    StopRoutine(_settling);
    Settle();
}

void CameraShake::PostUpdate() {
    const float dt = engine::Time::unscaledDeltaTime();
    // With a duration of 0.4, a frame of 0.02 s takes off 0.05. A duration of zero or less ends
    // the shake at once instead of dividing by it.
    _trauma = duration > 0 ? std::max(0.0f, _trauma - dt / duration) : 0.0f;
    _clock += dt;
    if (_trauma <= 0) {
        _offset = engine::Vec3(0);
    } else {
        const float turn = 2 * std::numbers::pi_v<float> * frequency * _clock;
        // Trauma 0.5 gives 0.25: at most 0.15 units and 0.625 degrees with the default fields.
        const float scale = _trauma * _trauma;
        _offset = engine::Vec3(amplitude * scale * std::sin(turn), amplitude * scale * std::sin(1.37f * turn + 1.9f),
                               angle * scale * std::sin(0.83f * turn + 4.1f));
    }
    if (_trauma <= 0 && _lean == engine::Vec3(0)) return;
    engine::Transform* t = transform();
    _restPosition = t->localPosition();
    _restRotation = t->localRotation();
    // The offset's z is the roll in degrees, so it goes into the rotation and not the position.
    _shakenPosition = _restPosition + engine::Vec3(_offset.x, _offset.y, 0) + _lean;
    _shakenRotation = _restRotation * engine::Euler(engine::Vec3(0, 0, _offset.z));
    t->SetLocalPosition(_shakenPosition);
    t->SetLocalRotation(_shakenRotation);
    _applied = true;
}

engine::Routine CameraShake::SettleAfterEachFrame() {
    for (;;) {
        co_await engine::WaitEndOfFrame();
        Settle();
    }
}

void CameraShake::Settle() {
    if (!_applied) return;
    _applied = false;
    engine::Transform* t = transform();
    // A pose set since the shake was applied is someone else's: it stays.
    if (glm::length(t->localPosition() - _shakenPosition) < kSamePose) t->SetLocalPosition(_restPosition);
    // A quaternion and its negative are the same rotation, hence the absolute value. Position and
    // rotation are tested apart, so changing one still lets the other go back.
    if (std::abs(glm::dot(t->localRotation(), _shakenRotation)) > 1 - kSamePose) t->SetLocalRotation(_restRotation);
}

} // namespace Sources

ENGINE_COMPONENT(Sources::CameraShake, "CameraShake")
