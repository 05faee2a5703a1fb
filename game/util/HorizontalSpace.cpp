/*
 * Enters HorizontalSpace in the component registry under that same name.
 */
#include "game/util/HorizontalSpace.h"

#include "engine/data/ComponentRegistry.h"

ENGINE_COMPONENT(Sources::HorizontalSpace, "HorizontalSpace")
