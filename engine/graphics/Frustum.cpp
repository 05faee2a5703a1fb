/*
 * Turns a clip matrix into six inward-facing planes and tests boxes against them, one corner per
 * plane.
 */
#include "engine/graphics/Frustum.h"

#include <glm/geometric.hpp>

namespace engine {

Frustum::Frustum(const glm::mat4& m) {
    // glm indexes by column first, so a row is gathered across the four columns.
    auto row = [&](int r) { return Vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    const Vec4 w = row(3);
    for (int axis = 0; axis < 3; ++axis) {
        // Inside means -w ≤ x ≤ w, that is w + x ≥ 0 and w - x ≥ 0; each axis gives such a pair.
        _planes[static_cast<size_t>(2 * axis)] = w + row(axis);
        _planes[static_cast<size_t>(2 * axis + 1)] = w - row(axis);
    }
    // Scaling all four components keeps the sign of the test and makes the result a distance in
    // world units.
    for (Vec4& plane : _planes) plane /= glm::length(Vec3(plane));
}

bool Frustum::Intersects(const Bounds& box) const {
    for (const Vec4& plane : _planes) {
        // The corner furthest along the plane's inward normal.
        Vec3 far(plane.x >= 0 ? box.max.x : box.min.x, plane.y >= 0 ? box.max.y : box.min.y, plane.z >= 0 ? box.max.z : box.min.z);
        // If even this corner is outside the plane, the whole box is.
        if (glm::dot(Vec3(plane), far) + plane.w < 0) return false;
    }
    return true;
}

} // namespace engine
