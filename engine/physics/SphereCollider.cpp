/*
 * Gives the sphere's shape under a scale and reports a negative radius.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/data/ComponentRegistry.h"

ENGINE_COMPONENT(engine::SphereCollider, "SphereCollider")

namespace engine {

ColliderShape SphereCollider::ScaledShape(Vec3 scale) const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    // With radius 0.5 and scale (1, 3, 2) the largest axis counts, so the result is 1.5.
    shape.radius = std::abs(radius) * std::max({scale.x, scale.y, scale.z});
    return shape;
}

std::string SphereCollider::FieldProblem() const {
    if (radius < 0) return "radius " + std::to_string(radius) + " is negative; its absolute value is used";
    return {};
}

} // namespace engine
