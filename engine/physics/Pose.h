#pragma once
// Pose: a position and a rotation (no scale), and how the physics reads them off transforms.
// Internal to engine/physics.
#include "engine/math/Math.h"

namespace engine {

class Transform;

struct Pose {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    bool operator==(const Pose&) const = default;
};

/// The world position and rotation of a transform.
Pose WorldPose(const Transform& transform);
/// Where the point `center` (local units of `from`) and the rotation of `from` sit in the space of
/// its ancestor `ancestor` (which may be `from` itself), with the scales on the way applied. Built from
/// local values only, so it does not change while the ancestor moves.
Pose PoseInAncestor(const Transform& from, Vec3 center, const Transform& ancestor);
/// The absolute world scale of a transform.
Vec3 AbsoluteScale(const Transform& transform);

} // namespace engine
