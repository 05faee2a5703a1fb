#pragma once
// PointerInput: queues a primary-pointer event for the world's next input step.
#include "engine/app/World.h"

namespace engine::testing {

inline void QueuePointer(World& world, InputEvent::Type type, Vec2 position = Vec2(0)) {
    InputEvent event;
    event.type = type;
    event.position = position;
    world.QueueInput(event);
}

} // namespace engine::testing
