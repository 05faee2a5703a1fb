/*
 * Reads poses and scales off transforms for the physics.
 */
#include "engine/physics/Pose.h"

#include <glm/common.hpp>

#include "engine/core/Transform.h"

namespace engine {

Pose WorldPose(const Transform& transform) { return {transform.position(), transform.rotation()}; }

Pose PoseInAncestor(const Transform& from, Vec3 center, const Transform& ancestor) {
    Pose pose{center, QuatIdentity()};
    for (const Transform* t = &from; t && t != &ancestor; t = t->parent()) {
        // Takes the point from t's space into its parent's: scale, rotate, then move.
        pose.position = t->localPosition() + t->localRotation() * (t->localScale() * pose.position);
        pose.rotation = t->localRotation() * pose.rotation;
    }
    // The loop stops before the ancestor, so its scale is applied here: an offset of 1 under scale
    // 2 becomes 2.
    pose.position *= ancestor.lossyScale();
    pose.rotation = glm::normalize(pose.rotation);
    return pose;
}

Vec3 AbsoluteScale(const Transform& transform) { return glm::abs(transform.lossyScale()); }

} // namespace engine
