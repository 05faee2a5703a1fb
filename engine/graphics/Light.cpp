/*
 * Registers the light's colour and intensity as designer fields and takes its direction from the
 * object's transform, so turning the object turns the light.
 */
#include "engine/graphics/Light.h"

#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"

namespace engine {

void Light::Reflect(Fields<Light>& f) {
    f("color", &Light::color);
    f("intensity", &Light::intensity);
}

Vec3 Light::direction() const { return transform()->forward(); }

} // namespace engine

ENGINE_COMPONENT(engine::Light, "Light")
