#pragma once
// LevelSettings: the tuning row of one position of the 15-level cycle.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/ReflectionFwd.h"

namespace Sources {

struct LevelSettings {
    /// Obstacles that break when a hand touches them (templates carrying Obstacle).
    std::vector<engine::Ref<engine::GameObject>> destroyableTemplates;
    /// Obstacles that do not break.
    std::vector<engine::Ref<engine::GameObject>> notDestroyableTemplates;
    /// Runners to knock out: bottles to throw and bottle icons shown.
    int bottles = 0;
    /// Obstacles placed on every road tile.
    int obstaclesPerBlock = 0;
    float policemanChance = 0.7f;
    float passerbyChance = 0.3f;
    float safeChance = 0.3f;
    /// A boss fight: the boss is shown, runners and bottle icons hidden, every tile carries a weapon.
    bool bossLevel = false;
    /// Weapons placed on boss-level tiles, one chosen at random per tile.
    std::vector<engine::Ref<engine::GameObject>> weaponTemplates;

    static void Reflect(engine::Fields<LevelSettings>& f);
};

} // namespace Sources
