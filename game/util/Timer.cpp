/*
 * Counts up by adding the frame delta on each handler update, and recomputes the count from the
 * wall clock when focus returns. Start subscribes to the handler and Stop unsubscribes. Both ways
 * of advancing go through the virtual Change, where a subclass can react; DoChange sets the count
 * and its parts silently.
 */
#include "game/util/Timer.h"

#include <chrono>

#include "engine/app/Time.h"
#include "engine/base/Errors.h"
#include "game/app/Game.h"

namespace Sources {

Timer::~Timer() {
    // _listened is only compared, not dereferenced, because that handler may be gone by now.
    if (_run && _listened && _listened == Game::Handler()) StopListening();
}

void Timer::Start(double offset) {
    if (_run) throw engine::InvalidOperationError("The timer is already running, you must first stop");
    _run = true;
    // Backdated by the offset: after Start(30), regaining focus 5 s later gives 35.
    _startedTime = engine::WallClock::Now() -
                   std::chrono::duration_cast<engine::WallClock::TimePoint::duration>(std::chrono::duration<double>(offset));
    DoChange(offset);
    OnStart.Raise(*this);
    Listen();
}

void Timer::Stop() {
    // Cleared first, so an OnStop listener sees IsOn() false and may call Start again.
    _run = false;
    if (!Game::Handler()) return;
    StopListening();
    OnStop.Raise(*this);
}

void Timer::Restart() {
    if (_run) Stop();
    Start(0);
}

void Timer::Change(double seconds) {
    int before = _seconds;
    DoChange(seconds);
    // Compares only the digit: a jump from 5 to 65 seconds raises nothing, and a longer jump
    // raises one event at most.
    if (_seconds != before) OnTickSeconds.Raise(*this);
}

void Timer::DoChange(double seconds) {
    _value = seconds;
    _totalSeconds = static_cast<float>(seconds);
    // For 3725 seconds the parts become 5 seconds, 2 minutes (62 % 60), 1 hour and 0 days.
    _seconds = static_cast<int>(_totalSeconds) % 60;
    _totalMinutes = static_cast<float>(seconds / 60);
    _totalHours = static_cast<float>(seconds / 3600);
    _totalDays = static_cast<float>(seconds / 86400);
    _days = static_cast<int>(_totalDays);
    _minutes = static_cast<int>(_totalMinutes) % 60;
    _hours = static_cast<int>(_totalHours) % 24;
}

void Timer::Tick() { Change(_value + engine::Time::deltaTime()); }

void Timer::FocusChanged(bool focus) {
    if (!focus) return;
    Change(std::chrono::duration<double>(engine::WallClock::Now() - _startedTime).count());
}

void Timer::Listen() {
    _listened = Game::Handler();
    if (!_listened) return;
    std::weak_ptr<Timer*> alive = _alive;
    _tickSubscription = _listened->OnUpdate().Subscribe([alive] {
        if (auto timer = alive.lock()) (*timer)->Tick();
    });
    _focusSubscription = _listened->OnAppFocus().Subscribe([alive](bool focus) {
        if (auto timer = alive.lock()) (*timer)->FocusChanged(focus);
    });
}

void Timer::StopListening() {
    if (IHostHandler* handler = Game::Handler()) {
        handler->OnUpdate().Unsubscribe(_tickSubscription);
        handler->OnAppFocus().Unsubscribe(_focusSubscription);
    }
    _listened = nullptr;
}

} // namespace Sources
