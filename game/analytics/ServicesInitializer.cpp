/*
 * Starts three outside services once and repeats part of that work on each resume. Activating the
 * social app depends on its client being initialised, so both the completion callback and the
 * resume try it: a resume that comes too early does nothing, and the callback does it later.
 */
#include "game/analytics/ServicesInitializer.h"

#include "engine/app/World.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/data/ComponentRegistry.h"
#include "game/platform/OutsideServices.h"

namespace Sources {

using Platform::OutsideServices;

void ServicesInitializer::Start() {
    engine::Scene* scene = gameObject()->scene();
    if (!scene || scene->buildIndex != 0) engine::World::Current().MakePersistent(gameObject());
    OutsideServices::GameAnalytics().Initialize();
    // The callback may run after this component is gone, so it holds a Ref and tests it instead of
    // using a bare `this`.
    engine::Ref<ServicesInitializer> self(this);
    OutsideServices::Social().Init([self] {
        if (self) self->SocialInitCallback();
    });
    AttributionConnect();
}

void ServicesInitializer::OnApplicationPause(bool paused) {
    if (paused) return;
    ActivateSocialAppIfInitialized();
    AttributionConnect();
}

void ServicesInitializer::AttributionConnect() { OutsideServices::Attribution().GetClient(_attributionApiKey).Connect(); }

void ServicesInitializer::SocialInitCallback() { ActivateSocialAppIfInitialized(); }

void ServicesInitializer::ActivateSocialAppIfInitialized() {
    if (OutsideServices::Social().IsInitialized()) OutsideServices::Social().ActivateApp();
}

} // namespace Sources

ENGINE_COMPONENT(Sources::ServicesInitializer, "ServicesInitializer")
