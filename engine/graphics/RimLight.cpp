/*
 * Ties the rim's three field names to their members and registers the component by name.
 */
#include "engine/graphics/RimLight.h"

#include "engine/data/ComponentRegistry.h"

namespace engine {

void RimLight::Reflect(Fields<RimLight>& f) {
    f("color", &RimLight::color);
    f("intensity", &RimLight::intensity);
    f("power", &RimLight::power);
}

} // namespace engine

ENGINE_COMPONENT(engine::RimLight, "RimLight")
