#pragma once
// Timer: counts elapsed time upward from a start offset, split into days, hours, minutes and
// seconds. While running it advances with the game's frame time (so a time scale of 0 holds it) and,
// each time the application regains focus, jumps to the wall-clock time since its start, so time
// spent in the background counts.
//
//   Timer timer;
//   timer.OnTickSeconds.Subscribe([](Timer& t) { ... });   // the seconds digit changed
//   timer.Start(0);                                         // counts from 0
//
// A running timer listens to the application event handler (Game::Handler()); it needs one to run.
#include <memory>

#include "engine/base/WallClock.h"
#include "engine/base/Event.h"

namespace Sources {

class IHostHandler;

class Timer {
public:
    Timer() = default;
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    /// Stops listening to the application event handler (without announcing a stop).
    virtual ~Timer();

    /// Raised after a start.
    engine::Event<Timer&> OnStart;
    /// Raised after a stop.
    engine::Event<Timer&> OnStop;
    /// Raised when the seconds digit changes.
    engine::Event<Timer&> OnTickSeconds;

    /// True while counting.
    bool IsOn() const { return _run; }
    /// Elapsed time in days, hours, minutes and seconds (each the whole time in that unit).
    float TotalDays() const { return _totalDays; }
    float TotalHours() const { return _totalHours; }
    float TotalMinutes() const { return _totalMinutes; }
    float TotalSeconds() const { return _totalSeconds; }
    /// Whole days elapsed.
    int Days() const { return _days; }
    /// Hour within the day, 0-23.
    int Hours() const { return _hours; }
    /// Minute within the hour, 0-59.
    int Minutes() const { return _minutes; }
    /// Second within the minute, 0-59.
    int Seconds() const { return _seconds; }

    /// Starts counting at `offset` seconds and raises OnStart (not OnTickSeconds). Throws
    /// engine::InvalidOperationError ("The timer is already running, you must first stop") when
    /// running; the timer then runs on as it was.
    void Start(double offset);
    /// Stops counting and raises OnStop; the elapsed time is kept. Without an application event
    /// handler it only clears the running flag.
    void Stop();
    /// Stop (when running), then Start(0).
    void Restart();

protected:
    /// Sets the elapsed time (seconds) and raises OnTickSeconds when the seconds digit changed.
    virtual void Change(double seconds);

private:
    void Tick();
    void FocusChanged(bool focus);
    /// Sets the elapsed time (seconds) without raising anything.
    void DoChange(double seconds);
    void Listen();
    void StopListening();

    float _totalDays = 0;
    float _totalHours = 0;
    float _totalMinutes = 0;
    float _totalSeconds = 0;
    int _days = 0;
    int _hours = 0;
    int _minutes = 0;
    int _seconds = 0;
    engine::WallClock::TimePoint _startedTime;  // when the count would have been 0
    double _value = 0;                          // elapsed seconds
    bool _run = false;

    // The handler listened to and the subscriptions there. The callbacks reach this timer through
    // _alive, which dies with the timer, so a handler that outlives it calls nothing.
    IHostHandler* _listened = nullptr;
    engine::Subscription _tickSubscription;
    engine::Subscription _focusSubscription;
    std::shared_ptr<Timer*> _alive = std::make_shared<Timer*>(this);
};

} // namespace Sources
