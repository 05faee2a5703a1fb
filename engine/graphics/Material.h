#pragma once
// Material: how a mesh's surface looks. Designer fields (defaults in brackets): color [white] the
// base colour (an alpha below 1 draws the mesh see-through, after the solid ones); texture [""] a
// PNG by content path without its extension ("textures/Road" → <content>/textures/Road.png),
// multiplied with the colour, empty for none; textureScale [1, 1] and textureOffset [0, 0] map the
// mesh's texture coordinates (uv × scale + offset, repeating); emission [black] light the surface
// gives off itself, added after lighting and fog-free of shading (glowing parts).
#include <string>

#include "engine/math/Math.h"

namespace engine {

template <class C>
class Fields;

struct Material {
    Color color{1, 1, 1, 1};
    std::string texture;
    Vec2 textureScale{1, 1};
    Vec2 textureOffset{0, 0};
    Color emission{0, 0, 0, 1};

    /// Declares the designer fields listed above.
    static void Reflect(Fields<Material>& f);
};

} // namespace engine
