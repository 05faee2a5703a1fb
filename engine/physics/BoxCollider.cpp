/*
 * Turns the box's local size into scaled half extents, and words the complaint about a negative
 * size.
 */
#include "engine/physics/BoxCollider.h"

#include <glm/common.hpp>

#include "engine/data/ComponentRegistry.h"

ENGINE_COMPONENT(engine::BoxCollider, "BoxCollider")

namespace engine {

ColliderShape BoxCollider::ScaledShape(Vec3 scale) const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    // Size 2 at scale 3 gives 0.5 · 2 · 3 = 3.
    shape.halfExtents = 0.5f * glm::abs(size) * scale;
    return shape;
}

std::string BoxCollider::FieldProblem() const {
    if (size.x < 0 || size.y < 0 || size.z < 0) return "size has a negative component; its absolute value is used";
    return {};
}

} // namespace engine
