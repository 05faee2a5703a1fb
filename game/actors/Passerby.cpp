#include "game/actors/Passerby.h"

#include "engine/data/ComponentRegistry.h"

ENGINE_COMPONENT(Sources::Passerby, "Passerby")
