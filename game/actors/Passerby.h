#pragma once
// Passerby: a bystander the road generator places on straight tiles, turned 270° and standing at
// local x `border`. He walks along the way he faces, across the tile to −`border`, turns, walks
// back to `border`, and so on, at `speed` units per second of game time, until a hand knocks him
// down (Dead); then he stays where he fell. His animator shows "Running" while he walks; the hand
// trigger raises "Dead" on it.
#include "engine/core/Component.h"
#include "engine/data/Reflection.h"

namespace Sources {

class Passerby : public engine::Component {
public:
    /// Half-width of the walk, in the tile's local x (units).
    float border = 12;
    /// Walking speed, units per second.
    float speed = 0.5f;

    static void Reflect(engine::Fields<Passerby>& f);

    /// Knocked down: the walk stops for good.
    void Dead() { _isDead = true; }
    bool IsDead() const { return _isDead; }
    /// True while the leg towards −border (local) is under way.
    bool MoveToRight() const { return _moveToRight; }

    void OnCreate() override;
    /// Raises "Running" on his animator.
    void Start() override;
    /// One step of the walk.
    void Update() override;

private:
    bool _moveToRight = true;
    bool _isDead = false;
};

} // namespace Sources
