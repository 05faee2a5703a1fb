/*
 * Each frame derives a goal from the target and moves the followed axes toward it, writing the
 * position once. Smoothing covers a share of the remaining gap, so the object slows down as it
 * gets closer.
 */
#include "game/util/SmoothFollow.h"

#include <algorithm>

#include "engine/app/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"

namespace Sources {

namespace {
// Smoothing rates below this would stall the follow.
constexpr float kLeastSpeed = 0.01f;
} // namespace

void SmoothFollow::PostUpdate() {
    if ((!_xAxis && !_yAxis && !_zAxis) || !_target) return;
    const engine::Vec3 current = transform()->position();
    const engine::Vec3 goal = _target->position() + _offsetPos;
    const bool follows[3] = {_xAxis, _yAxis, _zAxis};
    const bool smooths[3] = {_xAxisSmooth, _yAxisSmooth, _zAxisSmooth};
    const float speeds[3] = {_speedAxisX, _speedAxisY, _speedAxisZ};
    engine::Vec3 next = current;
    for (int axis = 0; axis < 3; ++axis) {
        if (!follows[axis]) continue;
        // At speed 2 and a delta of 0.02 s the share is 0.04: from 0 toward 10 the axis moves to
        // 0.4. The lower limit also replaces zero and negative speeds.
        next[axis] = smooths[axis] ? engine::Lerp(current[axis], goal[axis], std::max(speeds[axis], kLeastSpeed) * engine::Time::deltaTime())
                                   : goal[axis];
    }
    transform()->SetPosition(next);
}

void SmoothFollow::SaveOffsetPosition() { _offsetPos = transform()->position(); }

} // namespace Sources

ENGINE_COMPONENT(Sources::SmoothFollow, "SmoothFollow")
