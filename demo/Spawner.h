#pragma once
// Demo::Spawner: after a delay, places copies of a bottle template in a row under its object.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/Reflection.h"

namespace Demo {

class Spawner : public engine::Component {
public:
    engine::Ref<engine::GameObject> bottle;  // the template copied ({"template": ...})
    int count = 3;
    float delay = 1;                         // seconds of game time after Start
    engine::Vec3 spacing{1, 0, 0};           // local offset between neighbouring copies
    std::string namePrefix = "Bottle";       // copies are named "<prefix> 1", "<prefix> 2", ...

    static void Reflect(engine::Fields<Spawner>& f) {
        f("bottle", &Spawner::bottle)("count", &Spawner::count)("delay", &Spawner::delay)("spacing", &Spawner::spacing)(
            "namePrefix", &Spawner::namePrefix);
    }

    void Start() override;

private:
    void Spawn();
};

} // namespace Demo
