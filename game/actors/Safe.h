#pragma once
// Safe: a pickup the road generator places on straight tiles. The first hand (tag "Hand") that
// enters its trigger volume takes it: the hand's trigger is told (GetSafe) and the safe on the
// road is destroyed. A hand of a player who already holds a bottle or a safe cannot take it, and
// anything else that touches it leaves it where it is.
#include "engine/core/Component.h"
#include "engine/data/Reflection.h"

namespace Sources {

class Safe : public engine::Component {
public:
    static void Reflect(engine::Fields<Safe>& f);

    /// True once a hand has taken the safe.
    bool IsDisabled() const { return _isDisabled; }

    /// A hand entering takes the safe once.
    void OnTriggerBegin(engine::Collider* other) override;

private:
    bool _isDisabled = false;
};

} // namespace Sources
