#pragma once
// ThrowingBottle: the bottle the player throws back at the runner it was taken from. It flies the
// guided path to 4 units above the runner (at his head), following him as he moves, and arrives
// exactly `throwingTime` seconds after the throw: the runner is knocked out then, and the bottle
// breaks into its rigid-body pieces with its splash.
#include "game/player/GuidedProjectile.h"

namespace Sources {

class BeerMan;

class ThrowingBottle : public GuidedProjectile {
public:
    static void Reflect(engine::Fields<ThrowingBottle>& f);

    /// Starts the flight from the current position at this runner. Without a runner, or when he
    /// is destroyed in flight, the bottle flies on to where he was at the throw and breaks there.
    void Throw(BeerMan* beerManTarget);

protected:
    engine::Vec3 Aim() const override;
    void Arrive() override;

private:
    engine::Ref<BeerMan> _beerManTarget;
    engine::Vec3 _aimAtThrow{0};
};

} // namespace Sources
