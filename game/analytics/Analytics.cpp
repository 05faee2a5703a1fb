/*
 * Completes events with three common values and passes them to the registered providers. Logging
 * by name goes through Build and then the overload that takes a finished event, which adds
 * nothing, so an event from Build can be logged later without being stamped twice.
 */
#include "game/analytics/Analytics.h"

#include "engine/app/Application.h"
#include "engine/base/Errors.h"
#include "game/app/Game.h"

namespace Sources {

void Analytics::Register(std::shared_ptr<IAnalyticProvider> provider) { _providers.push_back(std::move(provider)); }

AnalyticEvent Analytics::Build(const std::string& event, const std::vector<AnalyticValue>& values) const {
    // The launch count below is read from the session, so this has to come first.
    if (!Game::Session) throw engine::InvalidOperationError("Analytics: the session record does not exist yet");
    std::vector<AnalyticValue> stamped;
    stamped.reserve(values.size() + 3);
    // The caller's values are not checked for names: one called "version" would stand beside the
    // stamped one.
    stamped.insert(stamped.end(), values.begin(), values.end());
    stamped.emplace_back("platform", engine::Application::platform());
    stamped.emplace_back("launched", Game::Session->LaunchedCount);
    stamped.emplace_back("version", engine::Application::version());
    return AnalyticEvent(event, std::move(stamped));
}

AnalyticEvent Analytics::Log(const std::string& event, const std::vector<AnalyticValue>& values) {
    AnalyticEvent built = Build(event, values);
    Log(built);
    return built;
}

const AnalyticEvent& Analytics::Log(const AnalyticEvent& event) {
    for (const std::shared_ptr<IAnalyticProvider>& provider : _providers) provider->Log(event);
    return event;
}

} // namespace Sources
