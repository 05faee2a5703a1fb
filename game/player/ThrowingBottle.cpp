/*
 * Supplies the target side of a guided flight: Throw records the runner and a fallback point
 * before Launch, Aim gives the current goal, and Arrive knocks the runner out. The fallback is
 * needed because the runner may vanish during the flight; Aim then returns the stored point and
 * Arrive has nobody to hit.
 */
#include "game/player/ThrowingBottle.h"

#include "engine/data/ComponentRegistry.h"
#include "game/actors/BeerMan.h"

namespace Sources {

namespace {

// The bottle aims this far above the runner's feet, at his head (units).
const engine::Vec3 kAimAboveRunner(0, 4, 0);

} // namespace

void ThrowingBottle::Reflect(engine::Fields<ThrowingBottle>& f) {
    f.Inherit<GuidedProjectile>()
     ("_beerManTarget", &ThrowingBottle::_beerManTarget);
}

void ThrowingBottle::Throw(BeerMan* beerManTarget) {
    _beerManTarget = beerManTarget;
    _aimAtThrow = beerManTarget ? beerManTarget->transform()->position() + kAimAboveRunner : transform()->position();
    Launch();
}

engine::Vec3 ThrowingBottle::Aim() const {
    return _beerManTarget ? _beerManTarget->transform()->position() + kAimAboveRunner : _aimAtThrow;
}

void ThrowingBottle::Arrive() {
    if (_beerManTarget) _beerManTarget->Dead();
}

} // namespace Sources

ENGINE_COMPONENT(Sources::ThrowingBottle, "ThrowingBottle")
