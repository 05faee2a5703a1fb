/*
 * Registers the bonuses' trigger group under the name "BonusManager".
 */
#include "game/throwmode/BonusManager.h"

#include "engine/data/ComponentRegistry.h"

ENGINE_COMPONENT(Sources::BonusManager, "BonusManager")
