#pragma once
// The state dump: the live scene graph as JSON, for --dump-state and for tests.
//   {"frame", "time", "timeScale", "scenes": [{"name", "buildIndex", "active", "objects": [...]}]}
// Objects marked to survive scene loads are listed in a scene named "persistent". Each object:
// "name", "tag", "active" (its own flag), "position" and "rotation" (world; Euler degrees),
// "components" (each {"type", "enabled" (false also for a component refused at load), and its
// reflected fields by their names}) and "children". References are written as the referenced
// object's path ("Root/Child" or "Root/Child:Type"). The same world state always gives the same text.
#include "engine/data/Reflection.h"

namespace engine {

class ObjectWorld;
class Resources;

/// The live scene graph of the world (templates named by their content paths in resources).
Json DumpState(ObjectWorld& world, const Resources& resources);

} // namespace engine
