/*
 * Resolves the capsule's local fields into scaled dimensions and words the complaint about bad
 * ones. Both sides share one axis check, so the message matches the fallback.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/data/ComponentRegistry.h"

ENGINE_COMPONENT(engine::CapsuleCollider, "CapsuleCollider")

namespace engine {

namespace {
bool ValidAxis(int axis) { return axis >= 0 && axis <= 2; }
} // namespace

ColliderShape CapsuleCollider::ScaledShape(Vec3 scale) const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.axis = ValidAxis(direction) ? direction : 1;
    // The modulo picks the two other axes. Along y with scale (2, 5, 3), the radius is scaled by
    // max(3, 2) = 3 and the height by 5.
    float across = std::max(scale[(shape.axis + 1) % 3], scale[(shape.axis + 2) % 3]);
    shape.radius = std::abs(radius) * across;
    shape.height = std::abs(height) * scale[shape.axis];
    return shape;
}

std::string CapsuleCollider::FieldProblem() const {
    if (!ValidAxis(direction)) return "direction " + std::to_string(direction) + " is not 0 (x), 1 (y) or 2 (z); 1 (y) is used";
    if (radius < 0 || height < 0) return "radius and height must not be negative; their absolute values are used";
    return {};
}

} // namespace engine
