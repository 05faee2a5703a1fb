#pragma once
// RoutineHost: an owner of routines and timers for code that is not a component (services,
// tests). Everything it owns stops when it is destroyed.
#include <functional>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Scheduler.h"

namespace engine {

class RoutineHost : public Object {
public:
    explicit RoutineHost(Scheduler& scheduler) : _scheduler(&scheduler) {}
    ~RoutineHost() override;

    /// Starts a routine owned by this host; it runs up to its first wait before returning.
    Routine StartRoutine(Routine routine);
    void StopRoutine(const Routine& routine);
    void StopAllRoutines();
    /// Calls fn once after seconds of game time.
    TimerHandle After(float seconds, std::function<void()> fn);
    /// Calls fn once on the next frame.
    TimerHandle NextFrame(std::function<void()> fn);
    void CancelTimer(TimerHandle timer);

private:
    Scheduler* _scheduler;
};

} // namespace engine
