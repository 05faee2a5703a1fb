/*
 * Advances a curve time by game time and copies the spline's sample at that time into the
 * follower. StartFollow arms the stepping and resets the time; Update does the work until
 * something clears _isEnabled.
 */
#include "game/level/FollowSpline.h"

#include "engine/app/Time.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"

namespace Sources {

void FollowSpline::Reflect(engine::Fields<FollowSpline>& f) {
    f.Required("follower", &FollowSpline::follower);
    f("durationInSecond", &FollowSpline::durationInSecond);
    f.Required("spline", &FollowSpline::spline);
    f("startRate", &FollowSpline::startRate);
    f("speed", &FollowSpline::speed);
    f("_rate", &FollowSpline::_rate);
    f("_isEnabled", &FollowSpline::_isEnabled);
}

void FollowSpline::StartFollow() {
    _isEnabled = true;
    _rate = startRate;
}

void FollowSpline::Update() {
    if (!_isEnabled) return;
    if (!spline || !follower) {
        engine::Log::Error("FollowSpline on '{}': no spline or no follower to move; following stops", gameObject()->name);
        // Switching off here keeps the error to one message per start instead of one per frame.
        _isEnabled = false;
        return;
    }
    // With a duration of 2 s, speed 0.75 and a 0.02 s frame, the rate grows by 0.0075.
    _rate = _rate + (engine::Time::deltaTime() / durationInSecond) * speed;
    const float last = static_cast<float>(spline->NodeCount() - 1);
    // Passing the last node wraps to the start and keeps the excess: with 5 nodes, 4.1 becomes
    // 0.1.
    if (_rate > last) _rate -= last;
    const engine::SplineSample sample = spline->GetSample(_rate);
    follower->SetLocalPosition(sample.location);
    follower->SetLocalRotation(sample.rotation);
}

} // namespace Sources

ENGINE_COMPONENT(Sources::FollowSpline, "FollowSpline")
