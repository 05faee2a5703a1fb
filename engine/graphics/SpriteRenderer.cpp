/*
 * Turns a pixel size into a textured quad and caches it by world size, so a draw with unchanged
 * fields reuses the mesh.
 */
#include "engine/graphics/SpriteRenderer.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/graphics/MeshBuilder.h"

namespace engine {

void SpriteRenderer::Reflect(Fields<SpriteRenderer>& f) {
    f.Inherit<Renderer>();
    f("spriteSize", &SpriteRenderer::spriteSize);
    f("pixelsPerUnit", &SpriteRenderer::pixelsPerUnit);
}

Vec2 SpriteRenderer::WorldSize() const { return pixelsPerUnit > 0 ? spriteSize / pixelsPerUnit : Vec2(0); }

const Mesh* SpriteRenderer::GetMesh() {
    Vec2 size = WorldSize();
    // Written as a negation so that NaN sizes also give no mesh.
    if (!(size.x > 0 && size.y > 0)) return nullptr;
    // _builtSize starts at 0, which no drawable size equals, so the first call builds.
    if (size != _builtSize) {
        // With the defaults, 100 / 100 gives size 1 and corners at ±0.5.
        Vec2 h = size * 0.5f;
        MeshBuilder builder;  // clockwise seen from -Z: bottom-left, top-left, top-right, bottom-right
        builder.AddQuad({-h.x, -h.y, 0}, {-h.x, h.y, 0}, {h.x, h.y, 0}, {h.x, -h.y, 0}, {0, 0}, {0, 1}, {1, 1}, {1, 0});
        builder.BuildInto(_mesh);
        _builtSize = size;
    }
    return &_mesh;
}

} // namespace engine

ENGINE_COMPONENT(engine::SpriteRenderer, "SpriteRenderer")
