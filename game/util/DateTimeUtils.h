#pragma once
// DateTimeUtils: conversions between dates, Unix timestamps and day boundaries. Dates are wall-clock
// time points; none of these converts between time zones, and calendar days are counted in UTC, the
// same calendar the Unix timestamps use.
#include <string>

#include "engine/base/WallClock.h"

namespace Sources {

class DateTimeUtils {
public:
    using DateTime = engine::WallClock::TimePoint;

    /// Whole minutes (at least two digits, never wrapped at 60), ":", the seconds left (two
    /// digits): 3725 gives "62:05".
    static std::string SecondsToTimeString(int seconds);
    /// 1970-01-01 00:00:00.000 plus `timestamp` seconds; throws engine::ArgumentError for a
    /// timestamp that is not a number or lies more than about 290 years from 1970.
    static DateTime ConvertFromUnixTimestamp(double timestamp);
    /// The same as ConvertFromUnixTimestamp.
    static DateTime ToDateTime(double timestamp);
    /// Seconds from 1970-01-01 00:00:00.000 to `date`, with fractions.
    static double ConvertToUnixTimestamp(DateTime date);
    /// The same calendar day at 00:00:00.000.
    static DateTime StartOfDay(DateTime date);
    /// The same calendar day at 23:59:59.999.
    static DateTime EndOfDay(DateTime date);
    /// Tomorrow (today's date plus one day) at 00:00:00.000.
    static DateTime StartOfTomorrowDay();
    /// Tomorrow at 23:59:59.999.
    static DateTime EndOfTomorrowDay();
};

} // namespace Sources
