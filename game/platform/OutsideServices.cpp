/*
 * Hands out one shared client per outside service, made on first use. Each accessor fills its
 * empty static slot with the local client, Use swaps the slot's content, and ResetStatics empties
 * all three slots.
 */
#include "game/platform/OutsideServices.h"

#include "game/platform/AttributionService.h"
#include "game/platform/GameAnalyticsClient.h"
#include "game/platform/SocialClient.h"

namespace Sources::Platform {

std::unique_ptr<IGameAnalyticsClient> OutsideServices::_gameAnalytics;
std::unique_ptr<IAttributionService> OutsideServices::_attribution;
std::unique_ptr<ISocialClient> OutsideServices::_social;

IGameAnalyticsClient& OutsideServices::GameAnalytics() {
    if (!_gameAnalytics) _gameAnalytics = std::make_unique<GameAnalyticsClient>();
    return *_gameAnalytics;
}

IAttributionService& OutsideServices::Attribution() {
    if (!_attribution) _attribution = std::make_unique<AttributionService>();
    return *_attribution;
}

ISocialClient& OutsideServices::Social() {
    if (!_social) _social = std::make_unique<SocialClient>();
    return *_social;
}

// The slot owns its client, so replacing it destroys the previous one: a reference taken from
// GameAnalytics() earlier must not be used afterwards. Passing null empties the slot, and the next
// access makes the local client again.
void OutsideServices::Use(std::unique_ptr<IGameAnalyticsClient> client) { _gameAnalytics = std::move(client); }
void OutsideServices::Use(std::unique_ptr<IAttributionService> service) { _attribution = std::move(service); }
void OutsideServices::Use(std::unique_ptr<ISocialClient> client) { _social = std::move(client); }

void OutsideServices::ResetStatics() {
    _gameAnalytics.reset();
    _attribution.reset();
    _social.reset();
}

} // namespace Sources::Platform
