#pragma once
// ISocialClient: what the game asks of the social-platform client.
#include <functional>

namespace Sources::Platform {

class ISocialClient {
public:
    virtual ~ISocialClient() = default;
    /// Starts initialising; onInitComplete (may be empty) is called once it has finished, which
    /// may be on a later frame.
    virtual void Init(std::function<void()> onInitComplete) = 0;
    /// True once initialisation has completed.
    virtual bool IsInitialized() const = 0;
    /// Tells the platform that the app was brought to the front.
    virtual void ActivateApp() = 0;
};

} // namespace Sources::Platform
