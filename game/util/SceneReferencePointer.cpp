/*
 * Ties the marker class, which has no code of its own, to its component name.
 */
#include "game/util/SceneReferencePointer.h"

#include "engine/data/ComponentRegistry.h"

ENGINE_COMPONENT(Sources::SceneReferencePointer, "SceneReferencePointer")
