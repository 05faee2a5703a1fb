#pragma once
// CapsuleCollider: a capsule around `center` running along a local axis; `height` is end to end
// (both caps included), so a height below twice the radius gives a sphere.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
public:
    /// Radius in local units (scaled by the larger of the two axes across the capsule).
    float radius = 0.5f;
    /// End-to-end length in local units (scaled by the axis it runs along).
    float height = 2.0f;
    /// The local axis the capsule runs along: 0 x, 1 y, 2 z.
    int direction = 1;
    static void Reflect(Fields<CapsuleCollider>& f) {
        f.Inherit<Collider>()("radius", &CapsuleCollider::radius)("height", &CapsuleCollider::height)(
            "direction", &CapsuleCollider::direction);
    }

    ColliderShape ScaledShape(Vec3 scale) const override;

protected:
    std::string FieldProblem() const override;
};

} // namespace engine
