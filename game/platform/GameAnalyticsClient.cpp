/*
 * Writes each event to the local file and, once settings with a post address are loaded, also
 * gathers events into batches for a background poster. Both event methods go through Write, where
 * the presence of _poster decides whether posting is on. Events written before Initialize
 * therefore reach only the file.
 */
#include "game/platform/GameAnalyticsClient.h"

#include "engine/app/World.h"
#include "engine/base/Log.h"
#include "engine/data/Resources.h"
#include "game/platform/GameAnalyticsSettings.h"

namespace Sources::Platform {

void GameAnalyticsClient::Initialize() {
    if (_initialized) return;
    _initialized = true;
    // Settings come first so that the session start line already counts towards the first batch.
    ReadSettings();
    Write(engine::Json{{"category", "session_start"}, {"time", JsonLinesFile::Timestamp()}}.dump());
}

void GameAnalyticsClient::AddProgressionEvent(EProgressionStatus status, const std::string& progression) {
    engine::Json line{{"category", "progression"},
                      {"status", engine::EnumNames<EProgressionStatus>::names[static_cast<int>(status)]},
                      {"progression", progression},
                      {"time", JsonLinesFile::Timestamp()}};
    // Invalid UTF-8 in the progression name is replaced; the default handling would throw. The
    // indent of -1 keeps the event on one line.
    Write(line.dump(-1, ' ', false, engine::Json::error_handler_t::replace));
}

void GameAnalyticsClient::WaitForPosts() {
    // Events still in _unposted, short of a full batch, are not waited for.
    if (_poster) _poster->WaitIdle();
}

void GameAnalyticsClient::ReadSettings() {
    engine::Resources& resources = engine::World::Current().resources();
    std::shared_ptr<GameAnalyticsSettings> settings;
    try {
        settings = resources.Load<GameAnalyticsSettings>(SETTINGS_RESOURCE);
    } catch (const engine::DataError& e) {
        engine::Log::Error("{}; analytics posting off", e.what());
        return;
    }
    if (!settings || settings->postAddress.empty()) return;
    if (settings->batchSize < 1) {
        engine::Log::Error("{}: batchSize: must be at least 1, not {}; analytics posting off",
                           resources.FilePath(std::string("resources/") + SETTINGS_RESOURCE), settings->batchSize);
        return;
    }
    _batchSize = settings->batchSize;
    _poster = std::make_unique<HttpBatchPoster>(settings->postAddress);
}

void GameAnalyticsClient::Write(const std::string& line) {
    _file.Append(line);
    if (!_poster) return;
    _unposted.push_back(line);
    // With a batch size of 20, 19 events wait here and the 20th sends them all.
    if (static_cast<int>(_unposted.size()) < _batchSize) return;
    std::string body = "[";
    // A body longer than "[" already holds an event, so events a and b become "[a,b]".
    for (const std::string& event : _unposted) body += (body.size() > 1 ? "," : "") + event;
    _poster->Post(body + "]", static_cast<int>(_unposted.size()));
    _unposted.clear();
}

} // namespace Sources::Platform
