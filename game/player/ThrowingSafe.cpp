/*
 * Pushes the safe with one impulse of force and torque, then waits for a trigger contact with the
 * road to burst it. SpawnMoney frees the pieces, scatters the coins and schedules their flight to
 * the score; _isBreak keeps this from happening twice. Start must have looked up the coin target
 * before the delayed flights begin.
 */
#include "game/player/ThrowingSafe.h"

#include "engine/app/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "game/actors/Money.h"
#include "game/actors/MoneyTarget.h"
#include "game/feedback/NearCameraBurst.h"
#include "game/ui/ScreenGame.h"

namespace Sources {

void ThrowingSafe::Reflect(engine::Fields<ThrowingSafe>& f) {
    f("moneyTemplate", &ThrowingSafe::moneyTemplate)
     ("moneyCount", &ThrowingSafe::moneyCount)
     ("noiseRate", &ThrowingSafe::noiseRate)
     ("collectMoneyDelay", &ThrowingSafe::collectMoneyDelay)
     ("moneySpeed", &ThrowingSafe::moneySpeed)
     ("breakParticle", &ThrowingSafe::breakParticle)
     ("forceRate", &ThrowingSafe::forceRate)
     ("destroyParts", &ThrowingSafe::destroyParts)
     ("_rigidbody", &ThrowingSafe::_rigidbody)
     ("_isBreak", &ThrowingSafe::_isBreak)
     ("_screenGame", &ThrowingSafe::_screenGame)
     ("_moneyTarget", &ThrowingSafe::_moneyTarget);
}

void ThrowingSafe::OnCreate() { _rigidbody = GetComponent<engine::Rigidbody>(); }

void ThrowingSafe::Start() {
    engine::ObjectWorld& world = gameObject()->world();
    _screenGame = world.FindFirst<UI::ScreenGame>();
    if (MoneyTarget* target = world.FindFirst<MoneyTarget>()) _moneyTarget = target->transform();
}

void ThrowingSafe::Throw(engine::Vec3 direction1) {
    if (!_rigidbody) return;
    // The direction is not normalised, so its horizontal length scales the throw. With forceRate
    // 3000, (0.6, 0.5, 0.8) gives a force of (1800, 0, 2400) and a torque of (1350, 0, 1800).
    const engine::Vec3 flat(direction1.x, 0, direction1.z);
    _rigidbody->AddForce(forceRate * flat, engine::ForceMode::Force);
    _rigidbody->AddTorque(0.75f * forceRate * flat, engine::ForceMode::Force);
}

void ThrowingSafe::OnTriggerBegin(engine::Collider* other) {
    if (!_isBreak && other->gameObject()->CompareTag("Level")) SpawnMoney();
}

void ThrowingSafe::SpawnMoney() {
    // Set before anything else, so that further road contacts find the safe already burst.
    _isBreak = true;
    if (breakParticle) NearCameraBurst::Play(*breakParticle);
    for (const auto& part : destroyParts) {
        if (!part) continue;
        // Each piece leaves the hierarchy before physics takes it over, so it no longer follows
        // the safe's transform.
        part->transform()->SetParent(nullptr, true);
        part->isKinematic = false;
        part->useGravity = true;
        part->detectCollisions = true;
    }
    engine::ObjectWorld& world = gameObject()->world();
    const engine::Vec3 center = transform()->position();
    for (int i = 0; i < moneyCount; ++i) {
        engine::Ref<Money> coin = Money::Scatter(world, moneyTemplate.Get(), center, noiseRate);
        // The target's position is read when the delay ends, not at the burst. The coin is checked
        // again then because it may be gone; without a MoneyTarget no coin is sent off.
        After(collectMoneyDelay, [this, coin] {
            if (coin && _moneyTarget) coin->StartMove(_moneyTarget->position(), moneySpeed, _screenGame.Get());
        });
    }
}

} // namespace Sources

ENGINE_COMPONENT(Sources::ThrowingSafe, "ThrowingSafe")
