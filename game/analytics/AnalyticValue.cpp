#include "game/analytics/AnalyticValue.h"

#include <charconv>
#include <version>

#include <fmt/format.h>

#include "game/analytics/JsonText.h"

namespace Sources {

namespace {
template <class F>
std::string Shortest(F number) {
#if __cpp_lib_to_chars >= 201611L
    char text[64];
    auto result = std::to_chars(text, text + sizeof text, number);
    return std::string(text, result.ptr);
#else
    // A standard library without floating-point to_chars (the browser build's): fmt writes the
    // shortest text that reads back too, in fixed notation over a wider range.
    return fmt::format("{}", number);
#endif
}
} // namespace

std::string AnalyticValue::Text() const {
    struct Writer {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(std::int64_t v) const { return std::to_string(v); }
        std::string operator()(float v) const { return Shortest(v); }
        std::string operator()(double v) const { return Shortest(v); }
        std::string operator()(const std::string& v) const { return v; }
    };
    return std::visit(Writer{}, _value);
}

std::string AnalyticValue::ToJson() const {
    return "{\"" + EscapeJsonText(_name) + "\": \"" + EscapeJsonText(Text()) + "\"}";
}

} // namespace Sources
