#pragma once
// ThrowingSafe: the safe thrown forward from the hand. Throw pushes it with physics, horizontally
// only; at its first touch of a "Level" object (the road) it bursts once: breakParticle plays, its
// pieces (destroyParts) are set free under gravity and start to collide (while the safe is whole
// they may keep out of collisions, so as not to push its body), and `moneyCount` coins scatter
// around it and,
// `collectMoneyDelay` seconds later, fly to the first MoneyTarget (where the score counter is
// seen), each adding to the score on arrival.
#include <vector>

#include "engine/anim/ParticleEffect.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/Reflection.h"
#include "engine/physics/Rigidbody.h"

namespace Sources::UI {
class ScreenGame;
}

namespace Sources {

class ThrowingSafe : public engine::Component {
public:
    /// One coin (carries Money).
    engine::Ref<engine::GameObject> moneyTemplate;
    /// Coins released when the safe bursts.
    int moneyCount = 10;
    /// Horizontal scatter radius of the coins around the safe (units).
    float noiseRate = 0;
    /// Seconds of game time before the coins start flying to the score.
    float collectMoneyDelay = 1;
    /// Coin speed, units per second.
    float moneySpeed = 2;
    /// Played when the safe bursts.
    engine::Ref<engine::ParticleEffect> breakParticle;
    /// Strength of the throw.
    float forceRate = 3000;
    /// The safe's pieces, set free when it bursts.
    std::vector<engine::Ref<engine::Rigidbody>> destroyParts;

    static void Reflect(engine::Fields<ThrowingSafe>& f);

    /// Pushes the safe along the horizontal part of direction1 (force and torque over one step).
    void Throw(engine::Vec3 direction1);
    /// True once the safe has burst.
    bool IsBreak() const { return _isBreak; }

    /// Finds its own rigid body.
    void OnCreate() override;
    /// Finds the in-game screen and the coins' target.
    void Start() override;
    /// The first "Level" object entering bursts the safe.
    void OnTriggerBegin(engine::Collider* other) override;

private:
    void SpawnMoney();

    engine::Ref<engine::Rigidbody> _rigidbody;
    bool _isBreak = false;
    engine::Ref<UI::ScreenGame> _screenGame;
    engine::Ref<engine::Transform> _moneyTarget;
};

} // namespace Sources
