#pragma once
// GameAnalyticsClient: the local game-analytics client. Every event becomes one JSON line in
// "analytics.jsonl" in the data folder, written at once (events sent before Initialize are kept
// too, as a service client queues them until it starts):
//   {"category":"session_start","time":"2026-12-23T05:13:07Z"}
//   {"category":"progression","status":"Start","progression":"0","time":"2026-12-23T05:13:08Z"}
// When its settings (the resource "GameAnalyticsSettings") give a post address, the events
// written after Initialize are also posted there in batches of `batchSize`, each a JSON array of
// the lines' objects; posting is off otherwise.
#include <memory>
#include <string>
#include <vector>

#include "game/platform/HttpBatchPoster.h"
#include "game/platform/IGameAnalyticsClient.h"
#include "game/platform/JsonLinesFile.h"

namespace Sources::Platform {

class GameAnalyticsClient final : public IGameAnalyticsClient {
public:
    static constexpr const char* EVENTS_FILE = "analytics.jsonl";
    static constexpr const char* SETTINGS_RESOURCE = "GameAnalyticsSettings";

    /// Reads the settings (a bad settings file is logged and leaves posting off), then writes the
    /// session start line; a second call does nothing.
    void Initialize() override;
    /// Writes the progression line.
    void AddProgressionEvent(EProgressionStatus status, const std::string& progression) override;
    /// True once Initialize has run.
    bool IsInitialized() const { return _initialized; }
    /// Blocks until every full batch handed over so far is posted or dropped.
    void WaitForPosts();

private:
    void ReadSettings();
    void Write(const std::string& line);

    JsonLinesFile _file{EVENTS_FILE};
    bool _initialized = false;
    std::unique_ptr<HttpBatchPoster> _poster;
    int _batchSize = 1;
    std::vector<std::string> _unposted;
};

} // namespace Sources::Platform
