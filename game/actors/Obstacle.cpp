#include "game/actors/Obstacle.h"

#include "engine/data/ComponentRegistry.h"

ENGINE_COMPONENT(Sources::Obstacle, "Obstacle")
