#include "game/actors/BeerMan.h"

#include "engine/data/ComponentRegistry.h"

ENGINE_COMPONENT(Sources::BeerMan, "BeerMan")
