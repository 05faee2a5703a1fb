#include "engine/graphics/Material.h"

#include "engine/data/Reflection.h"

namespace engine {

void Material::Reflect(Fields<Material>& f) {
    f("color", &Material::color);
    f("texture", &Material::texture);
    f("textureScale", &Material::textureScale);
    f("textureOffset", &Material::textureOffset);
    f("emission", &Material::emission);
}

} // namespace engine
