#pragma once
// Reading JSON files: a missing file is nothing; a file that cannot be read, text that is not JSON,
// a number out of range or nesting deeper than kMaxJsonDepth is a DataError that names the file
// and the place.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/data/Reflection.h"

namespace engine {

/// The deepest nesting of lists and objects a file may hold; readers walk values recursively.
constexpr int kMaxJsonDepth = 100;

/// Text that cannot be parsed. byte is the position (from 1) where parsing stopped, or 0 when the
/// parser did not say; reason is what was wrong, without the file.
struct JsonTextError : DataError {
    JsonTextError(const std::string& file, size_t at, const std::string& why)
        : DataError(file, "", why), byte(at), reason(why) {}
    size_t byte;
    std::string reason;
};

/// Sees each parse event with its depth (0: the top-level value) while text is parsed.
using JsonParseObserver = std::function<void(int depth, Json::parse_event_t event)>;

/// Parses JSON text; throws JsonTextError naming file (with line and column where the parser
/// gives them) for bad syntax, numbers out of range and nesting deeper than kMaxJsonDepth.
Json ParseJson(std::string_view text, const std::string& file, const JsonParseObserver& observe = {});
/// The JSON in a file, or nothing when there is no such file; throws DataError when it cannot be
/// read or is not JSON.
std::optional<Json> ReadJsonFile(const std::string& file);

} // namespace engine
