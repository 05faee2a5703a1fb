/*
 * Forwards to the scheduler, with the host's own Id as the owner of what it starts. The scheduler
 * has to outlive the host, because the destructor still calls it to stop the routines and cancel
 * the timers.
 */
#include "engine/core/RoutineHost.h"

namespace engine {

RoutineHost::~RoutineHost() { _scheduler->StopAll(Id()); }

Routine RoutineHost::StartRoutine(Routine routine) {
    _scheduler->Start(Id(), routine);
    return routine;
}

void RoutineHost::StopRoutine(const Routine& routine) { _scheduler->Stop(Id(), routine); }
void RoutineHost::StopAllRoutines() { _scheduler->StopRoutines(Id()); }
TimerHandle RoutineHost::After(float seconds, std::function<void()> fn) { return _scheduler->After(Id(), seconds, std::move(fn)); }
TimerHandle RoutineHost::NextFrame(std::function<void()> fn) { return _scheduler->NextFrame(Id(), std::move(fn)); }
void RoutineHost::CancelTimer(TimerHandle timer) { _scheduler->Cancel(timer); }

} // namespace engine
