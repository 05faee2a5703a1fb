#pragma once
// GameAnalyticsClient: the local game-analytics client. Every event becomes one JSON line in
// "analytics.jsonl" in the data folder, written at once (events sent before Initialize are kept
// too, as a service client queues them until it starts):
//   {"category":"session_start","time":"2026-12-23T05:13:07Z"}
//   {"category":"progression","status":"Start","progression":"0","time":"2026-12-23T05:13:08Z"}
// Sending the lines on to a collecting server is not part of this client.
#include "game/platform/IGameAnalyticsClient.h"
#include "game/platform/JsonLinesFile.h"

namespace Sources::Platform {

class GameAnalyticsClient final : public IGameAnalyticsClient {
public:
    static constexpr const char* EVENTS_FILE = "analytics.jsonl";

    /// Writes the session start line; a second call writes nothing.
    void Initialize() override;
    /// Writes the progression line.
    void AddProgressionEvent(EProgressionStatus status, const std::string& progression) override;
    /// True once Initialize has run.
    bool IsInitialized() const { return _initialized; }

private:
    JsonLinesFile _file{EVENTS_FILE};
    bool _initialized = false;
};

} // namespace Sources::Platform
