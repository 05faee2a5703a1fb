#pragma once
// LevelWatch: follows each level as a spectator would, from what the world shows, and tells how it
// went (LevelResult): the stored level and its scene, whether and when it was won, the bottles (on
// a boss level the weapons) thrown, the hits, the bounces off obstacles, the coins that reached the
// score counter and the score. A level is settled once it is won and its coins are in (or after a
// few seconds of waiting for them); it is over when it is settled or another level starts.
#include <optional>
#include <vector>

#include "engine/app/World.h"
#include "engine/core/Ref.h"
#include "game/autoplay/LevelResult.h"
#include "game/autoplay/WorldScan.h"

namespace Sources {

class HandsController;
class Money;
class Weapon;

class LevelWatch {
public:
    /// Looks at the world between two frames; returns the level that is over, once.
    std::optional<LevelResult> Look(engine::World& world, const WorldScan& scan);
    /// True once the level on screen is won and its coins are in: time to move on.
    bool Settled() const { return _hands && !_open; }
    /// The level under way, as far as it went, unless it was returned already.
    std::optional<LevelResult> Unfinished() const;

private:
    void Begin(engine::World& world, const WorldScan& scan);
    void Follow(engine::World& world, const WorldScan& scan);
    void CountCoins(const WorldScan& scan);

    engine::Ref<HandsController> _hands;
    LevelResult _result;
    bool _open = false;  // a level is under way and was not returned yet
    int _bottles = 0;    // the level's bottles to throw
    double _start = 0;
    std::optional<double> _wonAt;
    float _bossHealth = 0;
    bool _bounced = false;
    std::vector<engine::Ref<Weapon>> _thrownWeapons;
    std::vector<engine::Ref<Money>> _flyingCoins;
};

} // namespace Sources
