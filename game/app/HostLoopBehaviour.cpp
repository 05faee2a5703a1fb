/*
 * Registers the frame loop's host component under the name "HostLoopBehaviour".
 */
#include "game/app/HostLoopBehaviour.h"

#include "engine/data/ComponentRegistry.h"

ENGINE_COMPONENT(GameKit::Core::HostLoopBehaviour, "HostLoopBehaviour")
