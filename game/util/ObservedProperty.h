#pragma once
// ObservedProperty<T>: a value that tells its subscribers when it changes.
//
//   ObservedProperty<int> score = 0;           // starts at 0, nothing raised
//   score.OnChangeValue.Subscribe([](int v) { ... });
//   score.SetValue(3);                         // raises with 3; setting 3 again raises nothing
//
// A property is its own object: it cannot be copied (a copy would split the subscriber list).
#include <utility>

#include "engine/base/Event.h"

namespace Sources {

template <class T>
class ObservedProperty {
public:
    /// Subscribers told of a new value, in subscription order.
    engine::Event<T> OnChangeValue;

    /// A property holding the default of T.
    ObservedProperty() = default;
    /// A property holding value, with no subscribers; raises nothing.
    ObservedProperty(T value) : _value(std::move(value)) {}
    ObservedProperty(const ObservedProperty&) = delete;
    ObservedProperty& operator=(const ObservedProperty&) = delete;

    /// The held value.
    const T& Value() const { return _value; }
    /// Stores value and raises OnChangeValue with it, unless it equals the held value (then
    /// nothing is stored and nothing is raised).
    void SetValue(T value) {
        if (_value == value) return;
        SetValueWithNotification(std::move(value));
    }
    /// Stores value and always raises OnChangeValue with it.
    void SetValueWithNotification(T value) {
        _value = std::move(value);
        OnChangeValue.Raise(_value);
    }
    /// Stores value and raises nothing.
    void SetValueWithoutNotification(T value) { _value = std::move(value); }

    /// The held value.
    explicit operator T() const { return _value; }

private:
    T _value{};
};

} // namespace Sources
