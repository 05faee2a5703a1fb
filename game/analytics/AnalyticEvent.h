#pragma once
// AnalyticEvent: a named analytics event with its values in order.
#include <string>
#include <vector>

#include "game/analytics/AnalyticValue.h"

namespace Sources {

class AnalyticEvent {
public:
    AnalyticEvent(std::string name, std::vector<AnalyticValue> values)
        : _name(std::move(name)), _values(std::move(values)) {}

    const std::string& Name() const { return _name; }
    const std::vector<AnalyticValue>& Values() const { return _values; }
    /// {"event": "<name>", "values": [<value>, <value>]}; with no values the bare member
    /// "event": "<name>" (no braces). Quotes, backslashes and control characters are escaped.
    std::string ToJson() const;

private:
    std::string _name;
    std::vector<AnalyticValue> _values;
};

} // namespace Sources
