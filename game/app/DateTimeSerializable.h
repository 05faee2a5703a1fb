#pragma once
// DateTimeSerializable: a date and time stored as a file time (100-nanosecond intervals since
// 1601-01-01 00:00 UTC), converting from and to the wall clock's time points.
#include <cstdint>
#include <string>

#include "engine/base/WallClock.h"
#include "engine/data/Reflection.h"

namespace Sources {

struct DateTimeSerializable {
    int64_t value = 0;

    DateTimeSerializable() = default;
    /// From a date and time.
    DateTimeSerializable(engine::WallClock::TimePoint time);
    /// Back to a date and time.
    operator engine::WallClock::TimePoint() const;
    /// The local date and time as text ("2026-12-23 04:17:38").
    std::string ToString() const;

    static void Reflect(engine::Fields<DateTimeSerializable>& f) { f("value", &DateTimeSerializable::value); }
};

} // namespace Sources
