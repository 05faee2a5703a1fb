#include "game/analytics/AnalyticValue.h"

#include <charconv>

#include "game/analytics/JsonText.h"

namespace Sources {

namespace {
template <class F>
std::string Shortest(F number) {
    char text[64];
    auto result = std::to_chars(text, text + sizeof text, number);
    return std::string(text, result.ptr);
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
