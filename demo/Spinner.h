#pragma once
// Demo::Spinner: turns its object about an axis every frame.
#include "engine/core/Component.h"
#include "engine/data/Reflection.h"

namespace Demo {

class Spinner : public engine::Component {
public:
    float degreesPerSecond = 90;      // degrees of turn per second of game time
    engine::Vec3 axis{0, 1, 0};       // local axis
    bool spinning = true;

    static void Reflect(engine::Fields<Spinner>& f) {
        f("degreesPerSecond", &Spinner::degreesPerSecond)("axis", &Spinner::axis)("spinning", &Spinner::spinning);
    }

    void Update() override;
};

} // namespace Demo
