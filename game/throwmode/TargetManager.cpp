/*
 * Registers the target group as a component; its behaviour is inherited.
 */
#include "game/throwmode/TargetManager.h"

#include "engine/data/ComponentRegistry.h"

ENGINE_COMPONENT(Sources::TargetManager, "TargetManager")
