/*
 * Counts each contact that begins and plays the clip through the source when one is set.
 */
#include "demo/ImpactSound.h"

#include "engine/audio/AudioCodecs.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Collision.h"

ENGINE_COMPONENT(Demo::ImpactSound, "DemoImpactSound")

namespace Demo {

void ImpactSound::Reflect(engine::Fields<ImpactSound>& f) {
    f("source", &ImpactSound::source)("clip", &ImpactSound::clip)("impacts", &ImpactSound::impacts);
}

void ImpactSound::OnContactBegin(const engine::Collision&) {
    ++impacts;
    // Without a source the hit still counts, silently.
    if (source) source->PlayOneShot(clip);
}

} // namespace Demo
