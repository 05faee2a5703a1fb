#include "engine/graphics/Bounds.h"

#include <glm/common.hpp>

namespace engine {

Bounds Bounds::Of(std::span<const Vec3> points) {
    if (points.empty()) return Bounds{};
    Bounds b{points[0], points[0]};
    for (Vec3 p : points) b.Encapsulate(p);
    return b;
}

void Bounds::Encapsulate(Vec3 point) {
    min = glm::min(min, point);
    max = glm::max(max, point);
}

Bounds Bounds::Transformed(const glm::mat4& matrix) const {
    // The new centre is the moved centre; the new half size adds up each axis's absolute reach.
    Vec3 center = Vec3(matrix * Vec4(Center(), 1));
    Vec3 half = Size() * 0.5f;
    Vec3 reach(0);
    for (int axis = 0; axis < 3; ++axis) reach += glm::abs(Vec3(matrix[axis]) * half[axis]);
    return Bounds{center - reach, center + reach};
}

} // namespace engine
