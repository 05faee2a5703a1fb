/*
 * Counts a client's connections from 1 and appends a line for each; the count rises before the
 * write, whether or not that succeeds.
 */
#include "game/platform/AttributionClient.h"

#include "engine/base/Log.h"

namespace Sources::Platform {

void AttributionClient::Connect() {
    if (_apiKey.Empty()) {
        engine::Log::Warning("Install attribution: no key set, not connecting");
        return;
    }
    ++_connections;
    engine::Json line{{"connection", _connections}, {"time", JsonLinesFile::Timestamp()}};
    _file.Append(line.dump());
}

} // namespace Sources::Platform
