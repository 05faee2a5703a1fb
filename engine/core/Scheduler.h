#pragma once
// Scheduler: runs the frame routines and one-shot timers of every owner (components and hosts).
// The world steps it: ResumeFrame and FireTimers after Update, ResumeEndOfFrame after rendering.
// An error that escapes a routine is logged and ends that routine (and the routines waiting for
// it); when it is a bad file (DataError), badFile is raised with it too.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/state/TimeState.h"

namespace engine {

struct RoutineRun {
    class Scheduler* scheduler = nullptr;
    Routine root;
    ObjectId owner;
    Routine::Handle leaf;
    WaitKind kind = WaitKind::None;
    double until = 0;
    int frame = 0;
    std::function<bool()> condition;
    bool stopped = false;
};

/// Names one timer; Cancel through the scheduler or the owner.
struct TimerHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

class Scheduler {
public:
    explicit Scheduler(const TimeState& time) : _time(time) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Starts a routine owned by owner; it runs up to its first wait before this returns.
    /// Returns false (and does nothing) for an empty, finished or already running routine.
    bool Start(ObjectId owner, Routine routine);
    /// Stops the routine if it runs as a started routine of owner.
    void Stop(ObjectId owner, const Routine& routine);
    /// Stops every routine and cancels every timer of owner.
    void StopAll(ObjectId owner);
    /// Stops every routine of owner, keeping its timers.
    void StopRoutines(ObjectId owner);
    size_t RunningCount() const;

    /// Calls fn once after seconds of game time (never before the next frame).
    TimerHandle After(ObjectId owner, float seconds, std::function<void()> fn);
    /// Calls fn once on the next frame.
    TimerHandle NextFrame(ObjectId owner, std::function<void()> fn);
    void Cancel(TimerHandle timer);
    size_t PendingTimerCount() const;

    /// Frame step: resumes routines whose wait is over (all but end-of-frame waits).
    void ResumeFrame();
    /// Frame step: fires the timers that are due, earliest first.
    void FireTimers();
    /// Frame step, after rendering: resumes the routines waiting for the end of this frame.
    void ResumeEndOfFrame();

    /// Raised when a bad file ended a routine, with the error (already logged).
    Event<const std::string&> badFile;

    // Used by the waits.
    const TimeState& Clock() const { return _time; }
    bool InEndOfFrame() const { return _inEndOfFrame; }

private:
    bool Due(const RoutineRun& run) const;
    void Resume(RoutineRun& run);
    void Sweep();

    struct Timer {
        uint64_t id;
        ObjectId owner;
        double due;
        int createdFrame;
        std::function<void()> fn;
        bool cancelled = false;
    };

    const TimeState& _time;
    std::vector<std::shared_ptr<RoutineRun>> _runs;
    std::vector<Timer> _timers;
    std::vector<Timer> _dueTimers;
    uint64_t _nextTimerId = 0;
    int _resuming = 0;
    bool _inEndOfFrame = false;
};

} // namespace engine
