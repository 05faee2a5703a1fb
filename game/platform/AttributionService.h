#pragma once
// AttributionService: the local install-attribution service: one AttributionClient per key.
#include <map>
#include <memory>
#include <string>

#include "game/platform/AttributionClient.h"

namespace Sources::Platform {

class AttributionService final : public IAttributionService {
public:
    /// The client for this key, made on first request.
    AttributionClient& GetClient(const SecretText& apiKey) override;
    /// Connections made by all clients together.
    int ConnectionCount() const;

private:
    std::map<std::string, std::unique_ptr<AttributionClient>> _clients;
};

} // namespace Sources::Platform
