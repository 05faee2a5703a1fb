#pragma once
// Analytics: the analytics event builder (Game::Analitics). It stamps events with the platform,
// the launch count and the version, and hands logged events to the registered providers.
#include <memory>
#include <string>
#include <vector>

#include "game/analytics/AnalyticEvent.h"
#include "game/analytics/IAnalyticProvider.h"

namespace Sources {

class Analytics {
public:
    /// Appends a provider (the same one may be registered twice and then receives events twice).
    void Register(std::shared_ptr<IAnalyticProvider> provider);
    /// An event named `event` with the given values followed by "platform", "launched" (the
    /// session's launch count) and "version". Throws engine::InvalidOperationError when the
    /// session record does not exist yet.
    AnalyticEvent Build(const std::string& event, const std::vector<AnalyticValue>& values) const;
    /// Build, then Log the built event; returns it.
    AnalyticEvent Log(const std::string& event, const std::vector<AnalyticValue>& values);
    /// Hands the event to every provider in registration order and returns it. A provider that
    /// throws stops the walk: the error reaches the caller, the later providers miss the event.
    const AnalyticEvent& Log(const AnalyticEvent& event);

private:
    std::vector<std::shared_ptr<IAnalyticProvider>> _providers;
};

} // namespace Sources
