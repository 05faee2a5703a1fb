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

    /// The calls of a component's routines and timers (Component.h), owned by this host.
    Routine StartRoutine(Routine routine);
    void StopRoutine(const Routine& routine);
    void StopAllRoutines();
    TimerHandle After(float seconds, std::function<void()> fn);
    TimerHandle NextFrame(std::function<void()> fn);
    void CancelTimer(TimerHandle timer);

private:
    Scheduler* _scheduler;
};

} // namespace engine
