#pragma once
// IAttributionClient and IAttributionService: what the game asks of the install-attribution
// client: the client for a key, and telling it to connect.
#include "game/platform/SecretText.h"

namespace Sources::Platform {

class IAttributionClient {
public:
    virtual ~IAttributionClient() = default;
    /// Connects to the attribution service (again, when already connected).
    virtual void Connect() = 0;
};

class IAttributionService {
public:
    virtual ~IAttributionService() = default;
    /// The client that works under this key; the same key always gives the same client.
    virtual IAttributionClient& GetClient(const SecretText& apiKey) = 0;
};

} // namespace Sources::Platform
