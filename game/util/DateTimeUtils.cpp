/*
 * Converts between clock time points and seconds since 1970, and finds the edges of UTC days. The
 * day functions build on StartOfDay, so a change to its rounding moves them all. Only the tomorrow
 * functions read the current time; the rest depend on their arguments alone.
 */
#include "game/util/DateTimeUtils.h"

#include <chrono>
#include <cmath>

#include <fmt/format.h>

#include "engine/base/Errors.h"

namespace Sources {

namespace {
using Duration = DateTimeUtils::DateTime::duration;
using namespace std::chrono_literals;
} // namespace

std::string DateTimeUtils::SecondsToTimeString(int seconds) { return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60); }

DateTimeUtils::DateTime DateTimeUtils::ConvertFromUnixTimestamp(double timestamp) {
    // The clock counts in nanoseconds: about 292 years either side of 1970.
    if (!(std::abs(timestamp) < 9.2e9))
        throw engine::ArgumentError(fmt::format("Unix timestamp {} is outside the dates the clock holds", timestamp));
    // The range check must come first, as this cast to whole clock ticks would overflow on larger
    // values.
    return DateTime(std::chrono::duration_cast<Duration>(std::chrono::duration<double>(timestamp)));
}

DateTimeUtils::DateTime DateTimeUtils::ToDateTime(double timestamp) { return ConvertFromUnixTimestamp(timestamp); }

double DateTimeUtils::ConvertToUnixTimestamp(DateTime date) {
    return std::chrono::duration<double>(date.time_since_epoch()).count();
}

// Floor rounds towards the past, so a date before 1970 also gets its own day's midnight, not the
// next one.
DateTimeUtils::DateTime DateTimeUtils::StartOfDay(DateTime date) { return std::chrono::floor<std::chrono::days>(date); }

DateTimeUtils::DateTime DateTimeUtils::EndOfDay(DateTime date) { return StartOfDay(date) + std::chrono::days(1) - 1ms; }

DateTimeUtils::DateTime DateTimeUtils::StartOfTomorrowDay() { return StartOfDay(engine::WallClock::Now()) + std::chrono::days(1); }

DateTimeUtils::DateTime DateTimeUtils::EndOfTomorrowDay() { return EndOfDay(StartOfTomorrowDay()); }

} // namespace Sources
