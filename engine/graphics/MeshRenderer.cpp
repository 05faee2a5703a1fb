/*
 * Picks the primitive mesh that matches the designer fields and holds a share of it until the
 * fields change.
 */
#include "engine/graphics/MeshRenderer.h"

#include "engine/data/ComponentRegistry.h"

namespace engine {

void MeshRenderer::Reflect(Fields<MeshRenderer>& f) {
    f.Inherit<Renderer>();
    f("mesh", &MeshRenderer::mesh);
    f("size", &MeshRenderer::size);
    f("segments", &MeshRenderer::segments);
}

const Mesh* MeshRenderer::GetMesh() {
    // The fields are public and may change at any time, so they are compared with those of the
    // last build on each call. On the first call _mesh is null, which forces the lookup.
    if (!_mesh || _builtKind != mesh || _builtSize != size || _builtSegments != segments) {
        _mesh = SharedPrimitive(mesh, size, segments);
        _builtKind = mesh;
        _builtSize = size;
        _builtSegments = segments;
    }
    return _mesh.get();
}

} // namespace engine

ENGINE_COMPONENT(engine::MeshRenderer, "MeshRenderer")
