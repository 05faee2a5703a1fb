#pragma once
// SphereCollider: a sphere of `radius` around `center`; a non-uniform scale uses its largest axis.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    /// Radius in local units.
    float radius = 0.5f;
    static void Reflect(Fields<SphereCollider>& f) { f.Inherit<Collider>()("radius", &SphereCollider::radius); }

    ColliderShape ScaledShape(Vec3 scale) const override;

protected:
    std::string FieldProblem() const override;
};

} // namespace engine
