#pragma once
// OutsideServices: where the game finds its outside-service clients. Each is the local client
// (GameAnalyticsClient, AttributionService, SocialClient) unless another was put in its place.
//
//   OutsideServices::GameAnalytics().AddProgressionEvent(EProgressionStatus::Start, "0");
#include <memory>

#include "game/platform/IAttributionClient.h"
#include "game/platform/IGameAnalyticsClient.h"
#include "game/platform/ISocialClient.h"

namespace Sources::Platform {

class OutsideServices {
public:
    /// The game-analytics service client.
    static IGameAnalyticsClient& GameAnalytics();
    /// The install-attribution service (its clients by key).
    static IAttributionService& Attribution();
    /// The social-platform client.
    static ISocialClient& Social();

    /// Puts a client in place of the current one (a recording client in tests, another service).
    static void Use(std::unique_ptr<IGameAnalyticsClient> client);
    static void Use(std::unique_ptr<IAttributionService> service);
    static void Use(std::unique_ptr<ISocialClient> client);
    /// Forgets every client (a new run in the same process, tests); the next use makes local ones.
    static void ResetStatics();

private:
    static std::unique_ptr<IGameAnalyticsClient> _gameAnalytics;
    static std::unique_ptr<IAttributionService> _attribution;
    static std::unique_ptr<ISocialClient> _social;
};

} // namespace Sources::Platform
