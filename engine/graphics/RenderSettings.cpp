/*
 * Ties five field names to the members holding the values and registers the component by name;
 * nothing here computes light or fog.
 */
#include "engine/graphics/RenderSettings.h"

#include "engine/data/ComponentRegistry.h"

namespace engine {

void RenderSettings::Reflect(Fields<RenderSettings>& f) {
    f("ambientColor", &RenderSettings::ambientColor);
    f("fog", &RenderSettings::fog);
    f("fogColor", &RenderSettings::fogColor);
    f("fogStart", &RenderSettings::fogStart);
    f("fogEnd", &RenderSettings::fogEnd);
}

} // namespace engine

ENGINE_COMPONENT(engine::RenderSettings, "RenderSettings")
