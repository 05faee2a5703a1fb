#pragma once
// SpriteRenderer: draws a sprite, an image on a flat rectangle centred on the object's origin in
// its local x-y plane, facing the object's -Z (a camera looking along +Z at it sees its front).
// At scale 1 the rectangle is the sprite's size in pixels over pixelsPerUnit world units wide and
// high; the image is the material's texture, stretched over the whole rectangle.
//
// Designer fields (defaults in brackets), besides Renderer's material: spriteSize [100, 100] the
// sprite's width and height in pixels; pixelsPerUnit [100] pixels per world unit.
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Renderer.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    Vec2 spriteSize{100, 100};
    float pixelsPerUnit = 100;

    /// Declares the designer fields listed above.
    static void Reflect(Fields<SpriteRenderer>& f);

    /// The sprite's width and height in world units at scale 1 (0 × 0 without pixels per unit).
    Vec2 WorldSize() const;
    /// The rectangle, rebuilt first when the fields changed; nullptr when it has no area.
    const Mesh* GetMesh() override;

private:
    Mesh _mesh;
    Vec2 _builtSize{0};
};

} // namespace engine
