#pragma once
// SocialClient: the local social-platform client. Initialisation completes on the next frame of
// the current world: only then does it report itself initialised and call the completion
// callback. Activations are counted; one asked for before initialisation is refused with a warning.
#include <memory>

#include "game/platform/ISocialClient.h"

namespace Sources::Platform {

class SocialClient final : public ISocialClient {
public:
    SocialClient();
    ~SocialClient() override;
    SocialClient(const SocialClient&) = delete;
    SocialClient& operator=(const SocialClient&) = delete;

    /// Completes on the next frame, then calls onInitComplete (each call gets its own completion).
    void Init(std::function<void()> onInitComplete) override;
    bool IsInitialized() const override { return _initialized; }
    /// Counts one activation when initialised; otherwise logs a warning.
    void ActivateApp() override;
    /// Activations counted so far.
    int ActivationCount() const { return _activations; }

private:
    // Completions scheduled on the world hold this weakly: a client that is gone is not touched.
    std::shared_ptr<SocialClient*> _self;
    bool _initialized = false;
    int _activations = 0;
};

} // namespace Sources::Platform
