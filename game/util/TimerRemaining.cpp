/*
 * Overrides the base timer's Change to work out the time left at each advance and to end the count
 * at the target.
 */
#include "game/util/TimerRemaining.h"

#include <limits>

#include <fmt/format.h>

namespace Sources {

void TimerRemaining::SetRemaining(double seconds) {
    if (!IsOn()) {
        _targetSeconds = seconds;
        return;
    }
    // With 30 s counted, SetRemaining(60) puts the target at 90.
    _targetSeconds = TotalSeconds() + seconds;
    DoChange(TotalSeconds());
}

std::string TimerRemaining::ToStringRemainingHms() const {
    return fmt::format("{:02}:{:02}:{:02}", _hoursRemaining, _minutesRemaining, _secondsRemaining);
}

void TimerRemaining::Change(double seconds) {
    // Comes before the base call, so OnTickSeconds listeners already read the new parts left.
    DoChange(seconds);
    Timer::Change(seconds);
    if (_targetSeconds > TotalSeconds()) return;
    Stop();
    OnComplete.Raise(*this);
}

void TimerRemaining::DoChange(double seconds) {
    double left = _targetSeconds - seconds;
    // Fractions are cut off, and the limits keep the conversion to int in range: 7325.9 s left
    // becomes 7325, shown as 02:02:05.
    int n = left <= 0 ? 0 : left >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(left);
    _daysRemaining = n / 86400;
    _hoursRemaining = n % 86400 / 3600;
    _minutesRemaining = n % 3600 / 60;
    _secondsRemaining = n % 60;
}

} // namespace Sources
