#pragma once
// BoxCollider: a box of `size` (local units) around `center`.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    /// Full edge lengths along the object's local x, y and z.
    Vec3 size{1};
    static void Reflect(Fields<BoxCollider>& f) { f.Inherit<Collider>()("size", &BoxCollider::size); }

    ColliderShape ScaledShape(Vec3 scale) const override;

protected:
    std::string FieldProblem() const override;
};

} // namespace engine
