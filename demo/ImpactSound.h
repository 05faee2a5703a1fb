#pragma once
// Demo::ImpactSound: plays a one-shot on a sound source each time its object's body hits something,
// and counts the hits.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/data/ReflectionFwd.h"

namespace Demo {

class ImpactSound : public engine::Component {
public:
    engine::Ref<engine::AudioSource> source;
    std::shared_ptr<engine::AudioClip> clip;  // a content path in data ("sounds/click")
    int impacts = 0;

    static void Reflect(engine::Fields<ImpactSound>& f);
    void OnContactBegin(const engine::Collision& collision) override;
};

} // namespace Demo
