#pragma once
// Demo::Blinker: a frame routine that shows and hides a target object every interval.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/Reflection.h"

namespace Demo {

class Blinker : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;  // the object shown and hidden
    float interval = 0.5f;                   // seconds of game time between toggles
    int blinks = 0;                          // toggles so far

    static void Reflect(engine::Fields<Blinker>& f) {
        f("target", &Blinker::target)("interval", &Blinker::interval)("blinks", &Blinker::blinks);
    }

    void Start() override;

private:
    engine::Routine Blink();
};

} // namespace Demo
