#pragma once
// The device's local wall clock (date and time), as opposed to the game's frame clock (Time).
// Tests may replace it to simulate time passing outside the game.
#include <chrono>
#include <functional>

namespace engine {

class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    /// The current date and time.
    static TimePoint Now();
    /// Replaces the clock (nullptr restores the system clock). For tests.
    static void Override(std::function<TimePoint()> now);
};

} // namespace engine
