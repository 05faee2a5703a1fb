/*
 * Registers the utiltest components under string names for the engine's component registry.
 */
#include "UtilTestComponents.h"

#include "engine/data/ComponentRegistry.h"

// The string, not the class name, is the registered name.
ENGINE_COMPONENT(utiltest::Marker, "UtilTestMarker")
ENGINE_COMPONENT(utiltest::OtherMarker, "UtilTestOtherMarker")
ENGINE_COMPONENT(utiltest::Plain, "UtilTestPlain")
ENGINE_COMPONENT(utiltest::LayerSetter, "UtilTestLayerSetter")
