#include "game/platform/GameAnalyticsClient.h"

namespace Sources::Platform {

void GameAnalyticsClient::Initialize() {
    if (_initialized) return;
    _initialized = true;
    engine::Json line{{"category", "session_start"}, {"time", JsonLinesFile::Timestamp()}};
    _file.Append(line.dump());
}

void GameAnalyticsClient::AddProgressionEvent(EProgressionStatus status, const std::string& progression) {
    engine::Json line{{"category", "progression"},
                      {"status", engine::EnumNames<EProgressionStatus>::names[static_cast<int>(status)]},
                      {"progression", progression},
                      {"time", JsonLinesFile::Timestamp()}};
    _file.Append(line.dump(-1, ' ', false, engine::Json::error_handler_t::replace));
}

} // namespace Sources::Platform
