#pragma once
// ShakeTrigger: shakes the view when data calls its Shake (a particle burst that plays, an
// animation event): it hands its strength to the live CameraShake, if there is one.
//
// Designer field: strength [0.5], 0 to 1 (1 is a full shake). Declared method: "Shake".
#include "engine/core/Component.h"
#include "engine/data/ReflectionFwd.h"

namespace Sources {

class ShakeTrigger : public engine::Component {
public:
    float strength = 0.5f;

    static void Reflect(engine::Fields<ShakeTrigger>& f);

    /// Shakes the view by strength.
    void Shake();
};

} // namespace Sources
