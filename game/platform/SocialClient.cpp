/*
 * Completes initialisation one frame late through the world's scheduler and counts activations
 * once that has happened.
 */
#include "game/platform/SocialClient.h"

#include "engine/app/World.h"
#include "engine/base/Log.h"

namespace Sources::Platform {

// The shared cell holds this client's address and dies with it, so a completion that runs later
// finds its weak pointer expired and returns without calling the callback.
SocialClient::SocialClient() : _self(std::make_shared<SocialClient*>(this)) {}

SocialClient::~SocialClient() = default;

void SocialClient::Init(std::function<void()> onInitComplete) {
    std::weak_ptr<SocialClient*> self = _self;
    engine::World::Current().scheduler().NextFrame(engine::ObjectId{}, [self, done = std::move(onInitComplete)] {
        std::shared_ptr<SocialClient*> client = self.lock();
        if (!client) return;
        (*client)->_initialized = true;
        if (done) done();
    });
}

void SocialClient::ActivateApp() {
    if (!_initialized) {
        engine::Log::Warning("Social platform: activation asked for before initialisation, ignored");
        return;
    }
    ++_activations;
}

} // namespace Sources::Platform
