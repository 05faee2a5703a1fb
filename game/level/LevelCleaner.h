#pragma once
// LevelCleaner: a trigger volume that travels with the player. Each road tile (tag "Level") that
// enters it makes the road generator lay one more tile ahead; each obstacle (tag "Obstacle") that
// enters it is destroyed.
#include "engine/core/Component.h"
#include "engine/data/Reflection.h"
#include "game/level/LevelGenerator.h"

namespace Sources {

class LevelCleaner : public engine::Component {
public:
    /// The generator that lays the next tile. Required.
    engine::Ref<LevelGenerator> levelGenerator;

    static void Reflect(engine::Fields<LevelCleaner>& f) { f.Required("levelGenerator", &LevelCleaner::levelGenerator); }

    /// A tile entering adds one tile ahead; an obstacle entering is destroyed.
    void OnTriggerBegin(engine::Collider* other) override;
};

} // namespace Sources
