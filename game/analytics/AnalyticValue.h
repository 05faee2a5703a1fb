#pragma once
// AnalyticValue: one named value of an analytics event. The value is a number, a text, an
// enumeration value (kept as its name when the enum declares engine::EnumNames, else as its
// number) or nothing, and is written as its plain text form.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/data/Reflection.h"

namespace Sources {

class AnalyticValue {
public:
    using Variant = std::variant<std::monostate, std::int64_t, float, double, std::string>;

    /// A value that holds nothing (its text is empty).
    AnalyticValue(std::string name, std::nullptr_t) : _name(std::move(name)) {}
    /// A value holding a number, a text or an enumeration value.
    template <class T>
    AnalyticValue(std::string name, const T& value) : _name(std::move(name)), _value(Hold(value)) {}

    const std::string& Name() const { return _name; }
    const Variant& Value() const { return _value; }
    /// The value's plain text: numbers in decimal ("3", "1.5"), texts as they are, nothing as "".
    std::string Text() const;
    /// {"<name>": "<text>"}, with quotes, backslashes and control characters escaped.
    std::string ToJson() const;

private:
    template <class T>
    static Variant Hold(const T& value) {
        static_assert(!std::is_same_v<T, bool>, "an analytics value is a number, a text or an enumeration value");
        if constexpr (std::is_integral_v<T>) {
            return static_cast<std::int64_t>(value);
        } else if constexpr (std::is_floating_point_v<T>) {
            if constexpr (std::is_same_v<T, float>) return value;
            else return static_cast<double>(value);
        } else if constexpr (std::is_enum_v<T>) {
            int index = static_cast<int>(value);
            if (index >= 0 && index < engine::EnumNames<T>::count) return std::string(engine::EnumNames<T>::names[index]);
            return static_cast<std::int64_t>(value);
        } else {
            static_assert(std::is_convertible_v<const T&, std::string_view>,
                          "an analytics value is a number, a text or an enumeration value");
            return std::string(std::string_view(value));
        }
    }

    std::string _name;
    Variant _value;
};

} // namespace Sources
