#pragma once
// AttributionClient: the local install-attribution client for one key. Each connection is counted
// and recorded as one JSON line in "attribution.jsonl" in the data folder:
//   {"connection":1,"time":"2026-12-23T05:13:07Z"}
// The key itself is never written or logged. A client without a key refuses to connect.
#include "game/platform/IAttributionClient.h"
#include "game/platform/JsonLinesFile.h"

namespace Sources::Platform {

class AttributionClient final : public IAttributionClient {
public:
    static constexpr const char* CONNECTIONS_FILE = "attribution.jsonl";

    explicit AttributionClient(SecretText apiKey) : _apiKey(std::move(apiKey)) {}
    /// Records one more connection; with an empty key logs a warning and records nothing.
    void Connect() override;
    /// Connections made so far.
    int ConnectionCount() const { return _connections; }

private:
    SecretText _apiKey;
    JsonLinesFile _file{CONNECTIONS_FILE};
    int _connections = 0;
};

} // namespace Sources::Platform
