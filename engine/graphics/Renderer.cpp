/*
 * Gives mesh components a shared material field, a default matrix and world bounds.
 */
#include "engine/graphics/Renderer.h"

#include "engine/core/Transform.h"
#include "engine/data/Reflection.h"
#include "engine/graphics/Mesh.h"

namespace engine {

void Renderer::Reflect(Fields<Renderer>& f) { f("material", &Renderer::material); }

glm::mat4 Renderer::MeshToWorldMatrix() const { return transform()->localToWorldMatrix(); }

Bounds Renderer::WorldBounds() {
    // GetMesh comes first: it may rebuild the mesh whose bounds are read.
    const Mesh* mesh = GetMesh();
    return (mesh ? mesh->bounds() : Bounds{}).Transformed(MeshToWorldMatrix());
}

} // namespace engine
