/*
 * Binds each tuning field to the key under which data names it. The keys repeat the private member
 * names, not the accessor names, so renaming a key also means changing the data that uses it.
 */
#include "game/level/Config.h"

#include "engine/data/Reflection.h"

namespace Sources {

void Config::Reflect(engine::Fields<Config>& f) {
    // LevelGenerator keeps a pointer to one row of this vector for the whole level, so the vector
    // must not be resized or replaced while a level runs.
    f("levelSettings", &Config::levelSettings);
    f("speed", &Config::speed);
    f("speedWithBottle", &Config::speedWithBottle);
    f("nodeDistance", &Config::nodeDistance);
    f("minHandLength", &Config::minHandLength);
    f("maxHandLength", &Config::maxHandLength);
    f("distanceToRemoveNode", &Config::distanceToRemoveNode);
    f("slowdownSpeed", &Config::slowdownSpeed);
    f("slowdownTime", &Config::slowdownTime);
    f("winDelay", &Config::winDelay);
    f("restartSceneDelay", &Config::restartSceneDelay);
    f("throwingBottleTemplate", &Config::throwingBottleTemplate);
    f("throwingSafeTemplate", &Config::throwingSafeTemplate);
    f("trajectoryX", &Config::trajectoryX);
    f("trajectoryY", &Config::trajectoryY);
    f("trajectoryZ", &Config::trajectoryZ);
    // Starts at 0 in the class, as do jumpTime and getAroundTime, so a usable flight time has to
    // come from data.
    f("throwingTime", &Config::throwingTime);
    f("drinkDelay", &Config::drinkDelay);
    f("throwDelay", &Config::throwDelay);
    f("rotateSpeed", &Config::rotateSpeed);
    f("jumpTrajectory", &Config::jumpTrajectory);
    f("jumpTime", &Config::jumpTime);
    f("getAroundTrajectory", &Config::getAroundTrajectory);
    f("getAroundTime", &Config::getAroundTime);
    f("chanceToJump", &Config::chanceToJump);
    f("policemanMinX", &Config::policemanMinX);
    f("policemanMaxX", &Config::policemanMaxX);
    // These limits are distances without a sign; the level generator picks the side or direction
    // afterwards.
    f("minOffsetX", &Config::minOffsetX);
    f("maxOffsetX", &Config::maxOffsetX);
    f("minOffsetZ", &Config::minOffsetZ);
    f("maxOffsetZ", &Config::maxOffsetZ);
    f("obstaclesOffsetZ", &Config::obstaclesOffsetZ);
    f("bossThrowingMinX", &Config::bossThrowingMinX);
    f("bossThrowingMaxX", &Config::bossThrowingMaxX);
    // With the defaults 2 and 4, the draw gives 2 or 3.
    f("minTemplatesToTurn", &Config::minTemplatesToTurn);
    f("maxTemplatesToTurn", &Config::maxTemplatesToTurn);
    f("passerby", &Config::passerby);
    f("explosionPower", &Config::explosionPower);
    f("moneyScore", &Config::moneyScore);
    f("obstaclesTimeToDestroy", &Config::obstaclesTimeToDestroy);
    f("bossCollectMoneyDelay", &Config::bossCollectMoneyDelay);
}

} // namespace Sources
