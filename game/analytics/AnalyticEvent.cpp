/*
 * Builds an event's JSON text from its escaped name and the text each value writes for itself.
 */
#include "game/analytics/AnalyticEvent.h"

#include "game/analytics/JsonText.h"

namespace Sources {

std::string AnalyticEvent::ToJson() const {
    std::string member = "\"event\": \"" + EscapeJsonText(_name) + "\"";
    if (_values.empty()) return member;
    std::string values;
    for (const AnalyticValue& value : _values) {
        // A value's text has at least its braces, so `values` is empty only before the first one.
        if (!values.empty()) values += ", ";
        values += value.ToJson();
    }
    return "{" + member + ", \"values\": [" + values + "]}";
}

} // namespace Sources
