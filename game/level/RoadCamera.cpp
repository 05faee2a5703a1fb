/*
 * Turns the player's place on the road into a pose for the camera rig. PostUpdate asks GoalYaw for
 * a heading, eases the stored _yaw towards it and writes position and rotation. GoalYaw falls back
 * from the road point ahead to the player's heading, and from that to _yaw.
 */
#include "game/level/RoadCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Time.h"
#include "engine/data/ComponentRegistry.h"

namespace Sources {

namespace {

/// The heading of a direction in the ground plane (degrees), or `otherwise` for one too short.
float YawOf(engine::Vec3 direction, float otherwise) {
    // Compares the squared length, so anything shorter than 0.001 units counts as having no
    // direction.
    if (direction.x * direction.x + direction.z * direction.z < 1e-6f) return otherwise;
    return glm::degrees(std::atan2(direction.x, direction.z));
}

} // namespace

void RoadCamera::Reflect(engine::Fields<RoadCamera>& f) {
    f.Required("target", &RoadCamera::target);
    f.Required("follower", &RoadCamera::follower);
    f("lookAhead", &RoadCamera::lookAhead);
    f("turnRate", &RoadCamera::turnRate);
    f("_yaw", &RoadCamera::_yaw);
}

float RoadCamera::GoalYaw() const {
    const float heading = YawOf(target->forward(), _yaw);
    const engine::Spline* road = follower->spline.Get();
    if (!road || road->NodeCount() < 2) return heading;
    const float last = static_cast<float>(road->NodeCount() - 1);
    // Keeps the sample on the laid road: with five nodes, rate 3.8 plus 0.4 gives 4.2, clamped to
    // 4.
    const float ahead = std::clamp(follower->Rate() + lookAhead, 0.0f, last);
    const engine::Vec3 point = road->transform()->TransformPoint(road->GetSample(ahead).location);
    return YawOf(point - target->position(), heading);
}

void RoadCamera::PostUpdate() {
    const float goal = GoalYaw();
    if (!_placed) {
        _yaw = goal;
        _placed = true;
    } else {
        // The exponential makes the easing independent of frame rate; at turnRate 3 a 0.1 s frame
        // covers about 26% of the remaining angle.
        _yaw = engine::LerpAngle(_yaw, goal, 1 - std::exp(-turnRate * engine::Time::deltaTime()));
    }
    transform()->SetPosition(target->position());
    transform()->SetRotation(engine::Euler(0, _yaw, 0));
}

} // namespace Sources

ENGINE_COMPONENT(Sources::RoadCamera, "RoadCamera")
