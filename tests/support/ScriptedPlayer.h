#pragma once
// ScriptedPlayer: plays the level scenes through pointer input the way a quick player would: the
// first press starts a level; then it holds and steers the hands at the nearest runner who still
// carries his bottle (on a boss level, at the nearest weapon on the road), lets go once something
// is in hand or the hands are at full length without it, and taps until the throw goes off. Call Play before each frame. Used by the whole-run
// tests and the level-play benchmark.
#include <algorithm>
#include <cmath>

#include "engine/app/World.h"
#include "game/actors/BeerMan.h"
#include "game/app/Game.h"
#include "game/player/HandsController.h"
#include "game/player/Weapon.h"
#include "support/PointerInput.h"

namespace engine::testing {

class ScriptedPlayer {
public:
    /// Screen pixels from the press point to a full joystick deflection.
    static constexpr float JoystickRange = 130;
    /// Where the finger goes down (screen pixels, origin bottom-left), below the player.
    static constexpr Vec2 PressPoint{540, 300};

    explicit ScriptedPlayer(World& world) : _world(world) {}

    /// Queues this frame's input.
    void Play() {
        auto* hands = _world.FindFirst<Sources::HandsController>();
        if (!hands) return;
        if (hands != _hands) {  // a new level: the first press starts it
            _hands = hands;
            _down = false;
            Tap();
            return;
        }
        if (hands->IsReadyToThrow()) {
            if (_down) Release();
            else if (++_wait % 20 == 0) Tap();  // tried again until the throw goes off
            return;
        }
        const Transform* target = Target(*hands);
        if (!target || Holding(*hands) || AtFullLength(*hands)) {  // a missed reach is tried again
            if (_down) Release();
            return;
        }
        const Vec3 local = hands->transform()->InverseTransformPoint(target->position());
        const float heading = std::clamp(local.x / std::max(local.z, 1.0f), -1.0f, 1.0f);
        if (!_down) {  // the joystick centres where the finger lands: steer from the next frame on
            Send(InputEvent::Type::PointerDown, PressPoint);
            _down = true;
            return;
        }
        Send(InputEvent::Type::PointerMove, PressPoint + Vec2(heading * JoystickRange, 0));
    }

private:
    static bool AtFullLength(const Sources::HandsController& hands) {
        const Spline* hand = hands.leftHand.Get();
        return hand && hand->Node(hand->NodeCount() - 1).position.z >= Sources::Game::Config().MaxHandLength();
    }
    static bool Holding(const Sources::HandsController& hands) {
        return hands.HasBottle() || hands.HasSafe() || (hands.weaponPoint && hands.weaponPoint->childCount() > 0);
    }
    /// The nearest runner with his bottle ahead, else the nearest weapon ahead on the road.
    const Transform* Target(const Sources::HandsController& hands) const {
        const Transform* best = nullptr;
        float bestDistance = 1e9f;
        auto consider = [&](const Transform* t) {
            const Vec3 local = hands.transform()->InverseTransformPoint(t->position());
            const float d = glm::length(local);
            if (local.z > 0 && d < bestDistance) best = t, bestDistance = d;
        };
        for (const Sources::BeerMan* runner : _world.FindAll<Sources::BeerMan>())
            if (!runner->IsDead() && runner->Bottle() && runner->Bottle()->activeSelf()) consider(runner->transform());
        if (best) return best;
        for (const Sources::Weapon* weapon : _world.FindAll<Sources::Weapon>())
            if (!weapon->IsActive() && !weapon->transform()->IsChildOf(hands.transform())) consider(weapon->transform());
        return best;
    }
    void Tap() {
        Send(InputEvent::Type::PointerDown, PressPoint);
        Send(InputEvent::Type::PointerUp, PressPoint);
    }
    void Release() {
        Send(InputEvent::Type::PointerUp, PressPoint);
        _down = false;
    }
    void Send(InputEvent::Type type, Vec2 at) { QueuePointer(_world, type, at); }

    World& _world;
    const Sources::HandsController* _hands = nullptr;
    bool _down = false;
    int _wait = 0;
};

} // namespace engine::testing
