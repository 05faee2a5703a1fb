#pragma once
// IGameAnalyticsClient: what the game asks of the game-analytics service client.
#include <string>

#include "engine/data/ReflectionFwd.h"

namespace Sources::Platform {

/// Where a progression event stands.
enum class EProgressionStatus { Start, Complete, Fail };

class IGameAnalyticsClient {
public:
    virtual ~IGameAnalyticsClient() = default;
    /// Starts the client; its own settings hold whatever it needs.
    virtual void Initialize() = 0;
    /// Reports a progression event: status, and the progression's name ("0" for the first level).
    virtual void AddProgressionEvent(EProgressionStatus status, const std::string& progression) = 0;
};

} // namespace Sources::Platform

template <>
struct engine::EnumNames<Sources::Platform::EProgressionStatus> {
    static constexpr const char* values[] = {"Start", "Complete", "Fail"};
    static constexpr const char* const* names = values;
    static constexpr int count = 3;
};
