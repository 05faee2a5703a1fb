#include "engine/data/JsonFile.h"

#include <filesystem>

#include "engine/data/AtomicFile.h"

namespace engine {

Json ParseJson(const std::string& text, const std::string& file) {
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& e) {
        // Drop the library's "[json.exception.parse_error.101] " prefix; keep "parse error at line L, column C: ...".
        std::string what = e.what();
        size_t end = what.find("] ");
        throw DataError(file, "", "invalid JSON: " + (end == std::string::npos ? what : what.substr(end + 2)));
    }
}

std::optional<Json> ReadJsonFile(const std::string& file) {
    if (!std::filesystem::is_regular_file(file)) return std::nullopt;
    std::optional<std::string> text = ReadTextFile(file);
    if (!text) throw DataError(file, "", "cannot be read");
    return ParseJson(*text, file);
}

} // namespace engine
