#pragma once
// TimerRemaining: a Timer with a target. It counts the time left to the target and, once the count
// reaches it, stops (raising OnStop) and raises OnComplete. The target is 0 until SetRemaining.
#include <string>

#include "game/util/Timer.h"

namespace Sources {

class TimerRemaining : public Timer {
public:
    /// Raised once the target is reached, after OnStop.
    engine::Event<Timer&> OnComplete;

    /// Whole days left.
    int DaysRemaining() const { return _daysRemaining; }
    /// Hours left within the day, 0-23.
    int HoursRemaining() const { return _hoursRemaining; }
    /// Minutes left within the hour, 0-59.
    int MinutesRemaining() const { return _minutesRemaining; }
    /// Seconds left within the minute, 0-59.
    int SecondsRemaining() const { return _secondsRemaining; }
    /// Seconds from the count to the target; negative once the count has passed it.
    float TotalSecondsRemaining() const { return static_cast<float>(_targetSeconds) - TotalSeconds(); }

    /// While running: the target becomes `seconds` from now and the parts left are recomputed at
    /// once. While stopped: the target becomes `seconds` itself; the parts left wait for the next
    /// change.
    void SetRemaining(double seconds);
    /// Hours, minutes and seconds left, two digits each ("02:00:00"); days are not shown.
    std::string ToStringRemainingHms() const;

protected:
    /// Recomputes the parts left, updates the count, and completes once the target is reached.
    void Change(double seconds) override;

private:
    /// Recomputes the parts left for `seconds` elapsed.
    void DoChange(double seconds);

    int _daysRemaining = 0;
    int _hoursRemaining = 0;
    int _minutesRemaining = 0;
    int _secondsRemaining = 0;
    double _targetSeconds = 0;  // the elapsed time at which the timer completes
};

} // namespace Sources
