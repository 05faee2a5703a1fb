/*
 * Registers the markers' trigger group under the name "BonusMarkerManager".
 */
#include "game/throwmode/BonusMarkerManager.h"

#include "engine/data/ComponentRegistry.h"

ENGINE_COMPONENT(Sources::BonusMarkerManager, "BonusMarkerManager")
