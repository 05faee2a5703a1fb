/*
 * Turns text into JSON and reports parser failures as JsonTextError, so callers handle one family
 * of errors for both reading and parsing.
 */
#include "engine/data/JsonFile.h"

#include "engine/data/AtomicFile.h"

namespace engine {

namespace {

/// The library's message without its "[json.exception.parse_error.101] " prefix.
std::string Reason(const Json::exception& e) {
    std::string what = e.what();
    // Without a "] " in it, the message is returned whole.
    size_t end = what.find("] ");
    return end == std::string::npos ? what : what.substr(end + 2);
}

} // namespace

Json ParseJson(std::string_view text, const std::string& file, const JsonParseObserver& observe) {
    const std::string tooDeep = "nested deeper than " + std::to_string(kMaxJsonDepth) + " lists and objects";
    auto check = [&](int depth, Json::parse_event_t event, Json&) {
        if (observe) observe(depth, event);
        bool opens = event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
        // Depth counts the containers already open: the 100th nested list opens at depth 99 and
        // passes, the 101st at depth 100 throws, before recursive readers see the value.
        if (opens && depth >= kMaxJsonDepth) throw JsonTextError(file, 0, tooDeep);
        return true;
    };
    try {
        return Json::parse(text, check);
    } catch (const Json::parse_error& e) {
        // Must precede the handler for the base class, which has no byte position to pass on.
        throw JsonTextError(file, e.byte, "invalid JSON: " + Reason(e));
    } catch (const Json::exception& e) {
        // A number the parser cannot hold ("number overflow parsing '1e400'") and the like.
        throw JsonTextError(file, 0, "invalid JSON: " + Reason(e));
    }
}

std::optional<Json> ReadJsonFile(const std::string& file) {
    std::optional<std::string> text = ReadTextFile(file);
    if (!text) return std::nullopt;
    return ParseJson(*text, file);
}

} // namespace engine
