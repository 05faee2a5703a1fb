/*
 * Hands out one client per distinct key text and sums their connection counts.
 */
#include "game/platform/AttributionService.h"

namespace Sources::Platform {

AttributionClient& AttributionService::GetClient(const SecretText& apiKey) {
    // A new key inserts an empty pointer here, which the next line fills.
    std::unique_ptr<AttributionClient>& client = _clients[apiKey.Reveal()];
    if (!client) client = std::make_unique<AttributionClient>(apiKey);
    return *client;
}

int AttributionService::ConnectionCount() const {
    int count = 0;
    for (const auto& [key, client] : _clients) count += client->ConnectionCount();
    return count;
}

} // namespace Sources::Platform
