#pragma once
// IAnalyticProvider: a receiver of the events that Analytics logs.
#include "game/analytics/AnalyticEvent.h"

namespace Sources {

class IAnalyticProvider {
public:
    virtual ~IAnalyticProvider() = default;
    /// Receives one logged event.
    virtual void Log(const AnalyticEvent& event) = 0;
};

} // namespace Sources
