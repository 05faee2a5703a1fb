/*
 * Binds each field of a tuning row to the name under which the engine's reflection knows it. A
 * field added to the struct needs its own pair in this chain to be reachable by name.
 */
#include "game/level/LevelSettings.h"

#include "engine/data/Reflection.h"

namespace Sources {

void LevelSettings::Reflect(engine::Fields<LevelSettings>& f) {
    f("destroyableTemplates", &LevelSettings::destroyableTemplates)(
        "notDestroyableTemplates", &LevelSettings::notDestroyableTemplates)("bottles", &LevelSettings::bottles)(
        "obstaclesPerBlock", &LevelSettings::obstaclesPerBlock)("policemanChance", &LevelSettings::policemanChance)(
        "passerbyChance", &LevelSettings::passerbyChance)("safeChance", &LevelSettings::safeChance)(
        "bossLevel", &LevelSettings::bossLevel)("weaponTemplates", &LevelSettings::weaponTemplates);
}

} // namespace Sources
