#pragma once
// FollowSpline: carries its follower along a spline at a steady pace of spline sections per second.
// Each section takes durationInSecond / speed seconds of game time whatever its length. The sample
// is written into the follower's local pose unchanged, so the follower must sit in the spline's frame.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/data/ReflectionFwd.h"
#include "engine/motion/Spline.h"

namespace Sources {

class FollowSpline : public engine::Component {
public:
    /// The object that is moved. Required.
    engine::Ref<engine::Transform> follower;
    /// Seconds of game time to cover one spline section at speed factor 1.
    float durationInSecond = 0;
    /// The spline to follow. Required.
    engine::Ref<engine::Spline> spline;
    /// Curve time at which following starts.
    float startRate = 0;

    static void Reflect(engine::Fields<FollowSpline>& f);

    /// The current curve time; its whole part is the index of the section the follower is on.
    float Rate() const { return _rate; }
    /// The speed factor (1: one section per durationInSecond).
    float Speed() const { return speed; }
    /// Sets the speed factor.
    void SetSpeed(float value) { speed = value; }
    /// Starts following from startRate; the follower is first placed on the next frame step.
    void StartFollow();
    /// Stops following; the follower stays where it is and Rate keeps its value.
    void StopFollow() { _isEnabled = false; }
    /// True from StartFollow until following stops.
    bool IsFollowing() const { return _isEnabled; }

    /// Advances the curve time by this frame's game time and places the follower.
    void Update() override;

private:
    float speed = 1;
    float _rate = 0;
    bool _isEnabled = false;
};

} // namespace Sources
