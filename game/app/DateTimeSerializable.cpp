/*
 * Converts between the system clock's time points and a tick count with an earlier epoch, by
 * shifting with a fixed offset, and prints the result in local time.
 */
#include "game/app/DateTimeSerializable.h"

#include <ctime>

namespace Sources {

namespace {
// 100-ns intervals between 1601-01-01 and 1970-01-01 (the system clock's epoch).
constexpr int64_t kFileTimeToUnixEpoch = 116444736000000000LL;
using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10000000>>;
} // namespace

DateTimeSerializable::DateTimeSerializable(engine::WallClock::TimePoint time)
    : value(std::chrono::duration_cast<Ticks>(time.time_since_epoch()).count() + kFileTimeToUnixEpoch) {}

DateTimeSerializable::operator engine::WallClock::TimePoint() const {
    return engine::WallClock::TimePoint(
        std::chrono::duration_cast<engine::WallClock::TimePoint::duration>(Ticks(value - kFileTimeToUnixEpoch)));
}

std::string DateTimeSerializable::ToString() const {
    std::time_t t = std::chrono::system_clock::to_time_t(static_cast<engine::WallClock::TimePoint>(*this));
    std::tm local{};
    localtime_r(&t, &local);
    // The format gives 19 characters for a four-digit year, so 32 leaves room for the terminator.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

} // namespace Sources
