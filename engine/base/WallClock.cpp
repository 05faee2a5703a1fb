/*
 * Asks a replaceable function for the current time and falls back to the system clock while that
 * function is empty.
 */
#include "engine/base/WallClock.h"

namespace engine {

namespace {
std::function<WallClock::TimePoint()>& Source() {
    static std::function<WallClock::TimePoint()> source;
    return source;
}
} // namespace

WallClock::TimePoint WallClock::Now() { return Source() ? Source()() : std::chrono::system_clock::now(); }

void WallClock::Override(std::function<TimePoint()> now) { Source() = std::move(now); }

} // namespace engine
