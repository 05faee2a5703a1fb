#pragma once
// MeshRenderer: draws a primitive mesh (PrimitiveMesh.h) on its object.
//
// Designer fields (defaults in brackets), besides Renderer's material: mesh [Box] "Box", "Sphere",
// "Cylinder", "Capsule" or "Plane"; size [1, 1, 1] the box the primitive fills, in the object's
// units; segments [12] faces around a round primitive (at least 3).
#include <memory>

#include "engine/graphics/PrimitiveMesh.h"
#include "engine/graphics/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    PrimitiveKind mesh = PrimitiveKind::Box;
    Vec3 size{1, 1, 1};
    int segments = 12;

    /// Declares the designer fields listed above.
    static void Reflect(Fields<MeshRenderer>& f);

    /// The primitive for the current fields (shared with every renderer of the same primitive).
    const Mesh* GetMesh() override;

private:
    std::shared_ptr<const Mesh> _mesh;
    PrimitiveKind _builtKind = PrimitiveKind::Box;
    Vec3 _builtSize{0};
    int _builtSegments = 0;
};

} // namespace engine
