#pragma once
// Reading content JSON files: a missing file is nothing, text that is not JSON is a DataError that
// names the file and the parser's position.
#include <optional>
#include <string>

#include "engine/data/Reflection.h"

namespace engine {

/// Parses JSON text; throws DataError naming file, with the line and column where parsing failed.
Json ParseJson(const std::string& text, const std::string& file);
/// The JSON in a file, or nothing when there is no such file; throws DataError when it is not JSON.
std::optional<Json> ReadJsonFile(const std::string& file);

} // namespace engine
