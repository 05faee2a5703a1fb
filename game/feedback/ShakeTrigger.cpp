/*
 * Lets data shake the view through a reflected method: Shake looks up a CameraShake in its own
 * world at each call, so no reference has to be wired.
 */
#include "game/feedback/ShakeTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectWorld.h"
#include "engine/data/ComponentRegistry.h"
#include "game/feedback/CameraShake.h"

namespace Sources {

void ShakeTrigger::Reflect(engine::Fields<ShakeTrigger>& f) {
    f("strength", &ShakeTrigger::strength);
    f.Method("Shake", &ShakeTrigger::Shake);
}

void ShakeTrigger::Shake() {
    if (CameraShake* camera = gameObject()->world().FindFirst<CameraShake>()) camera->Shake(strength);
}

} // namespace Sources

ENGINE_COMPONENT(Sources::ShakeTrigger, "ShakeTrigger")
