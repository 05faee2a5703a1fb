#include "game/actors/Safe.h"

#include "engine/data/ComponentRegistry.h"

ENGINE_COMPONENT(Sources::Safe, "Safe")
