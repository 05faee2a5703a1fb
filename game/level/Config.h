#pragma once
// Config: the tuning record, a designer-made resource ("Config"). Every number that shapes play
// lives here; it is read-only at run time. Each field is read through a property of the same name
// with a capital first letter (explosionPower is read as ObstaclesExplosionPower).
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/ReflectionFwd.h"
#include "engine/math/Curve.h"
#include "game/level/LevelSettings.h"

namespace Sources {

class Config {
public:
    /// The 15 level rows; row number = stored level modulo 15.
    const std::vector<Sources::LevelSettings>& LevelSettings() const { return levelSettings; }
    /// Distance a hand tip moves per frame while reaching out.
    float Speed() const { return speed; }
    /// Distance a hand tip moves per frame while pulling back.
    float SpeedWithBottle() const { return speedWithBottle; }
    /// Reaching out adds a hand node when the tip is farther than this from the node before it.
    float NodeDistance() const { return nodeDistance; }
    /// A hand is home when two nodes remain and the tip is less than this ahead of the base.
    float MinHandLength() const { return minHandLength; }
    /// Reaching out stops when the tip's forward coordinate reaches this.
    float MaxHandLength() const { return maxHandLength; }
    /// Pulling back removes the node before the tip when the tip is less than this ahead of it.
    float DistanceToRemoveNode() const { return distanceToRemoveNode; }
    /// Speed factor of the player's follower after a breakable obstacle is hit.
    float SlowdownSpeed() const { return slowdownSpeed; }
    /// Seconds after which the player's speed factor returns to 1.
    float SlowdownTime() const { return slowdownTime; }
    /// Seconds from the release of the last bottle to the win.
    float WinDelay() const { return winDelay; }
    /// Seconds; no operation reads it.
    float RestartSceneDelay() const { return restartSceneDelay; }
    /// The bottle that flies at a runner (carries ThrowingBottle).
    const engine::Ref<engine::GameObject>& ThrowingBottleTemplate() const { return throwingBottleTemplate; }
    /// The safe that is thrown forward (carries ThrowingSafe).
    const engine::Ref<engine::GameObject>& ThrowingSafeTemplate() const { return throwingSafeTemplate; }
    /// Offset along world x added to a guided projectile's straight path, by flight fraction.
    const engine::Curve& TrajectoryX() const { return trajectoryX; }
    /// The same along world y.
    const engine::Curve& TrajectoryY() const { return trajectoryY; }
    /// The same along world z.
    const engine::Curve& TrajectoryZ() const { return trajectoryZ; }
    /// Flight time in seconds of a thrown bottle and of a thrown weapon.
    float ThrowingTime() const { return throwingTime; }
    /// Seconds of drinking before a taken bottle can be thrown.
    float DrinkDelay() const { return drinkDelay; }
    /// Seconds from the throw animation's start to the projectile's release.
    float ThrowDelay() const { return throwDelay; }
    /// Spin of a guided projectile in flight, degrees per second.
    float RotateSpeed() const { return rotateSpeed; }
    /// Height added to a runner's base height, by jump fraction.
    const engine::Curve& JumpTrajectory() const { return jumpTrajectory; }
    /// Duration in seconds of a runner's jump.
    float JumpTime() const { return jumpTime; }
    /// A runner's sideways distance from the lane centre, by side-step fraction.
    const engine::Curve& GetAroundTrajectory() const { return getAroundTrajectory; }
    /// Duration in seconds of a runner's side-step.
    float GetAroundTime() const { return getAroundTime; }
    /// Probability that a centre runner jumps an obstacle instead of stepping around it.
    float ChanceToJump() const { return chanceToJump; }
    /// Least sideways distance of a policeman from the tile's centre line.
    float PolicemanMinX() const { return policemanMinX; }
    /// Greatest sideways distance of a policeman.
    float PolicemanMaxX() const { return policemanMaxX; }
    /// Least sideways distance of an obstacle.
    float MinOffsetX() const { return minOffsetX; }
    /// Greatest sideways distance of an obstacle; also bounds a safe's sideways position.
    float MaxOffsetX() const { return maxOffsetX; }
    /// Least forward offset of an obstacle within its tile (before its sign is chosen).
    float MinOffsetZ() const { return minOffsetZ; }
    /// Greatest forward offset of an obstacle within its tile.
    float MaxOffsetZ() const { return maxOffsetZ; }
    /// No operation reads it.
    float ObstaclesOffsetZ() const { return obstaclesOffsetZ; }
    /// Least sideways distance of a weapon lying on a boss-level tile.
    float BossThrowingMinX() const { return bossThrowingMinX; }
    /// Greatest sideways distance of such a weapon.
    float BossThrowingMaxX() const { return bossThrowingMaxX; }
    /// Lower bound (included) of the random count that decides when the road turns.
    int MinTemplatesToTurn() const { return minTemplatesToTurn; }
    /// Upper bound (excluded) of that count.
    int MaxTemplatesToTurn() const { return maxTemplatesToTurn; }
    /// The bystander placed on straight tiles (carries Passerby).
    const engine::Ref<engine::GameObject>& Passerby() const { return passerby; }
    /// Impulse given to each piece of a broken obstacle along the obstacle's forward axis.
    float ObstaclesExplosionPower() const { return explosionPower; }
    /// Score added by each coin that reaches the score counter.
    int MoneyScore() const { return moneyScore; }
    /// Seconds from an obstacle's break to the removal of its flying pieces.
    float ObstaclesTimeToDestroy() const { return obstaclesTimeToDestroy; }
    /// Each boss coin starts flying after a random delay in [this, this + 0.75] seconds.
    float BossCollectMoneyDelay() const { return bossCollectMoneyDelay; }

    static void Reflect(engine::Fields<Config>& f);

private:
    std::vector<Sources::LevelSettings> levelSettings;
    float speed = 0.05f;
    float speedWithBottle = 0.1f;
    float nodeDistance = 5;
    float minHandLength = 3;
    float maxHandLength = 10;
    float distanceToRemoveNode = 0.5f;
    float slowdownSpeed = 0.75f;
    float slowdownTime = 0.5f;
    float winDelay = 1;
    float restartSceneDelay = 7;
    engine::Ref<engine::GameObject> throwingBottleTemplate;
    engine::Ref<engine::GameObject> throwingSafeTemplate;
    engine::Curve trajectoryX;
    engine::Curve trajectoryY;
    engine::Curve trajectoryZ;
    float throwingTime = 0;
    float drinkDelay = 3;
    float throwDelay = 3;
    float rotateSpeed = 300;
    engine::Curve jumpTrajectory;
    float jumpTime = 0;
    engine::Curve getAroundTrajectory;
    float getAroundTime = 0;
    float chanceToJump = 0.5f;
    float policemanMinX = 7;
    float policemanMaxX = 14;
    float minOffsetX = 3;
    float maxOffsetX = 8;
    float minOffsetZ = 0;
    float maxOffsetZ = 2;
    float obstaclesOffsetZ = 20;
    float bossThrowingMinX = 7;
    float bossThrowingMaxX = 14;
    int minTemplatesToTurn = 2;
    int maxTemplatesToTurn = 4;
    engine::Ref<engine::GameObject> passerby;
    float explosionPower = 10;
    int moneyScore = 10;
    float obstaclesTimeToDestroy = 1;
    float bossCollectMoneyDelay = 1;
};

} // namespace Sources
