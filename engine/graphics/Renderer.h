#pragma once
// Renderer: the base of components that put a mesh with a material into the 3D view
// (MeshRenderer, SplineTube). A renderer draws every enabled Renderer on an active object whose
// world bounds meet the camera's view.
//
// Designer fields (defaults in brackets): material [white, see Material.h].
#include <glm/mat4x4.hpp>

#include "engine/core/Component.h"
#include "engine/graphics/Bounds.h"
#include "engine/graphics/Material.h"

namespace engine {

template <class C>
class Fields;
class Mesh;

class Renderer : public Component {
public:
    Material material;

    /// Declares the designer fields listed above.
    static void Reflect(Fields<Renderer>& f);

    /// The mesh to draw, in mesh space (brought up to date first), or nullptr when there is none.
    virtual const Mesh* GetMesh() = 0;
    /// Mesh space → world space (the object's own transform unless a subclass says otherwise).
    virtual glm::mat4 MeshToWorldMatrix() const;
    /// The mesh's box in world space; an empty box at the origin of mesh space without a mesh.
    Bounds WorldBounds();
};

} // namespace engine
