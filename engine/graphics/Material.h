#pragma once
// Material: how a mesh's surface looks. Designer fields (defaults in brackets): color [white] the
// base colour (an alpha below 1 draws the mesh see-through, after the solid ones); texture [""] a
// PNG by content path without its extension ("textures/Road" → <content>/textures/Road.png),
// multiplied with the colour, empty for none; textureScale [1, 1] and textureOffset [0, 0] map the
// mesh's texture coordinates (uv × scale + offset, repeating); emission [black] light the surface
// gives off itself, added after lighting and fog-free of shading (glowing parts).
//
// Code may also reach the texture's offset through a property id, as shader-driven materials name
// their textures: the texture here is the property "_MainTex"; ids of any other name are valid but
// name a texture this material does not have.
#include <string>
#include <string_view>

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

    /// The name of the texture property.
    static constexpr std::string_view kMainTexture = "_MainTex";

    /// Declares the designer fields listed above.
    static void Reflect(Fields<Material>& f);

    /// The id of a property name: the same id for the same name throughout the run, a different
    /// one for every other name (never -1).
    static int PropertyToID(std::string_view name);
    /// Sets the offset of the texture property with this id: textureOffset for "_MainTex";
    /// nothing for any other id.
    void SetTextureOffset(int propertyId, Vec2 offset);
};

} // namespace engine
