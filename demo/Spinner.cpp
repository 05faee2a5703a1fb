/*
 * Scales the turn by frame time: 90 degrees per second over 1/60 s gives 1.5 degrees.
 */
#include "demo/Spinner.h"

#include "engine/app/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"

namespace Demo {

void Spinner::Update() {
    if (spinning) transform()->Rotate(axis * (degreesPerSecond * engine::Time::deltaTime()));
}

} // namespace Demo

ENGINE_COMPONENT(Demo::Spinner, "DemoSpinner")
