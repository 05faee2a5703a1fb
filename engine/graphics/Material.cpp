/*
 * Registers the surface's designer fields and maps property names to integer ids, through which
 * code can move the texture.
 */
#include "engine/graphics/Material.h"

#include <string>
#include <vector>

#include "engine/data/Reflection.h"

namespace engine {

void Material::Reflect(Fields<Material>& f) {
    f("color", &Material::color);
    f("texture", &Material::texture);
    f("textureScale", &Material::textureScale);
    f("textureOffset", &Material::textureOffset);
    f("emission", &Material::emission);
}

int Material::PropertyToID(std::string_view name) {
    // An id is the name's place in this list. Names are only ever appended, so ids stay valid:
    // "_MainTex" is 0, the first other name asked for becomes 1, and asking again finds the same
    // entry.
    static std::vector<std::string> names{std::string(kMainTexture)};
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    names.emplace_back(name);
    return static_cast<int>(names.size() - 1);
}

void Material::SetTextureOffset(int propertyId, Vec2 offset) {
    if (propertyId == PropertyToID(kMainTexture)) textureOffset = offset;
}

} // namespace engine
