#pragma once
// ServicesInitializer: the scene component that starts the outside services (game analytics,
// social platform, install attribution) before its first frame and keeps them informed each time
// the application returns to the foreground.
#include "engine/core/Component.h"
#include "engine/data/Reflection.h"
#include "game/platform/SecretText.h"

namespace Sources {

class ServicesInitializer : public engine::Component {
public:
    /// Survives scene loads unless placed in scene 0; starts the three outside services.
    void Start() override;
    /// On resume: activates the app with the social client when it is initialised, then connects
    /// the attribution client again. On pause: nothing.
    void OnApplicationPause(bool paused) override;
    /// Connects the install-attribution client for the designer-set key.
    void AttributionConnect();
    /// The social client's completion callback: activates the app when the client is initialised.
    void SocialInitCallback();

    static void Reflect(engine::Fields<ServicesInitializer>& f) {
        f("_attributionApiKey", &ServicesInitializer::_attributionApiKey);
    }

private:
    void ActivateSocialAppIfInitialized();
    Platform::SecretText _attributionApiKey;
};

} // namespace Sources
