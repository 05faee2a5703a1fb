// Stored date and time: file time ticks since 1601 and back.
#include <gtest/gtest.h>

#include "engine/data/JsonRecord.h"
#include "game/app/DateTimeSerializable.h"

namespace {

using namespace std::chrono_literals;
using Sources::DateTimeSerializable;

// A tick is 100 nanoseconds, so one second adds 10,000,000 to the value.
TEST(StoredDateTime, CountsHundredNanosecondTicksSince1601AndConvertsBack) {
    engine::WallClock::TimePoint unixEpoch{};
    EXPECT_EQ(DateTimeSerializable(unixEpoch).value, 116444736000000000LL);
    EXPECT_EQ(DateTimeSerializable(unixEpoch + 1s).value, 116444736010000000LL);
    // The fraction is 12,345,670 whole ticks, so nothing is lost to rounding on the way back.
    engine::WallClock::TimePoint when = unixEpoch + 1766000000s + 1234567us;
    EXPECT_EQ(static_cast<engine::WallClock::TimePoint>(DateTimeSerializable(when)), when);
}

TEST(StoredDateTime, IsStoredAsItsOneValueAndReadsAsLocalText) {
    DateTimeSerializable stamp(engine::WallClock::TimePoint{} + 86400s);
    // One day is 864,000,000,000 ticks on top of the value for 1970.
    EXPECT_EQ(engine::ToCompactJson(stamp), "{\"value\":116445600000000000}");
    // The text depends on the time zone of the machine, so only its length is checked.
    EXPECT_EQ(stamp.ToString().size(), std::string("1970-01-02 00:00:00").size());
}

} // namespace
