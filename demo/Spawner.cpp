/*
 * Start schedules one delayed Spawn, which clones the template under this object, then names and
 * places each clone.
 */
#include "demo/Spawner.h"

#include "engine/app/World.h"
#include "engine/base/Log.h"
#include "engine/data/ComponentRegistry.h"

namespace Demo {

void Spawner::Start() {
    After(delay, [this] { Spawn(); });
}

void Spawner::Spawn() {
    if (!bottle) {
        engine::Log::Warning("DemoSpawner on {}: no bottle template to copy", gameObject()->name);
        return;
    }
    engine::ObjectWorld& world = gameObject()->world();
    for (int i = 0; i < count; ++i) {
        engine::GameObject* copy = world.Instantiate(bottle.Get(), transform());
        copy->name = namePrefix + " " + std::to_string(i + 1);
        // With spacing (1, 0, 0) and count 3, the copies sit at local x 0, 1 and 2.
        copy->transform()->SetLocalPosition(spacing * static_cast<float>(i));
    }
}

} // namespace Demo

ENGINE_COMPONENT(Demo::Spawner, "DemoSpawner")
