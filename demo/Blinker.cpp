/*
 * Start launches an endless routine that waits, flips the target if there is one, and counts
 * either way.
 */
#include "demo/Blinker.h"

#include "engine/data/ComponentRegistry.h"

namespace Demo {

void Blinker::Start() { StartRoutine(Blink()); }

engine::Routine Blinker::Blink() {
    while (true) {
        co_await engine::WaitSeconds(interval);
        if (target) target->SetActive(!target->activeSelf());
        ++blinks;
    }
}

} // namespace Demo

ENGINE_COMPONENT(Demo::Blinker, "DemoBlinker")
