#include "game/actors/MoneyTarget.h"

#include "engine/data/ComponentRegistry.h"

ENGINE_COMPONENT(Sources::MoneyTarget, "MoneyTarget")
