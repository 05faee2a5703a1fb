/*
 * Steps routines and timers against a shared clock. Start runs a routine to its first wait and
 * keeps its run in _runs; the frame steps then resume the runs whose wait is over. Stopping only
 * sets a flag, and Sweep drops flagged runs once _resuming is back to 0, because a routine may
 * stop itself while its frame is executing. Timers are likewise only marked by Cancel, and
 * FireTimers skips and erases them.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <limits>

#include <spdlog/spdlog.h>

namespace engine {

namespace {
// Waits measured in seconds count as over when within this of their end, so that a wait of a
// whole number of fixed frame deltas ends on the frame it should despite rounding.
constexpr double kTimeEpsilon = 1e-6;
} // namespace

Scheduler::~Scheduler() {
    for (auto& run : _runs) run->stopped = true;
    // Moved out first, so that a routine's local whose destructor calls Stop walks an empty list,
    // not the one being cleared.
    auto runs = std::move(_runs);
    runs.clear();
}

bool Scheduler::Start(ObjectId owner, Routine routine) {
    if (!routine || routine.IsDone()) return false;
    Routine::promise_type& promise = routine._frame->handle.promise();
    if (promise.started) {
        spdlog::warn("{} is already running; not started again", routine.ToString());
        return false;
    }
    auto run = std::make_shared<RoutineRun>();
    run->scheduler = this;
    run->owner = owner;
    run->root = routine;
    run->leaf = routine._frame->handle;
    promise.started = true;
    promise.run = run.get();
    // Entered before the first resume, so that a Stop made from inside the routine finds the run.
    _runs.push_back(run);
    Resume(*run);
    if (_resuming == 0) Sweep();
    return true;
}

// Only the root is compared, so the handle of a nested routine matches no run.
void Scheduler::Stop(ObjectId owner, const Routine& routine) {
    for (auto& run : _runs)
        if (run->owner == owner && run->root == routine) run->stopped = true;
    if (_resuming == 0) Sweep();
}

void Scheduler::StopRoutines(ObjectId owner) {
    for (auto& run : _runs)
        if (run->owner == owner) run->stopped = true;
    if (_resuming == 0) Sweep();
}

void Scheduler::StopAll(ObjectId owner) {
    StopRoutines(owner);
    for (auto& timer : _timers)
        if (timer.owner == owner) timer.cancelled = true;
    // Timers that FireTimers has moved out but not yet called are cancelled too.
    for (auto& timer : _dueTimers)
        if (timer.owner == owner) timer.cancelled = true;
}


size_t Scheduler::RunningCount() const {
    return static_cast<size_t>(std::count_if(_runs.begin(), _runs.end(), [](const auto& r) { return !r->stopped; }));
}

TimerHandle Scheduler::After(ObjectId owner, float seconds, std::function<void()> fn) {
    uint64_t id = ++_nextTimerId;
    _timers.push_back(Timer{id, owner, _time.time + seconds, _time.frameCount, std::move(fn)});
    return TimerHandle{id};
}

TimerHandle Scheduler::NextFrame(ObjectId owner, std::function<void()> fn) {
    uint64_t id = ++_nextTimerId;
    // Minus infinity passes the time test at once, so only createdFrame holds the timer back: it
    // fires on the next frame even while game time stands still.
    _timers.push_back(
        Timer{id, owner, -std::numeric_limits<double>::infinity(), _time.frameCount, std::move(fn)});
    return TimerHandle{id};
}

void Scheduler::Cancel(TimerHandle handle) {
    for (auto& timer : _timers)
        if (timer.id == handle.id) timer.cancelled = true;
    for (auto& timer : _dueTimers)
        if (timer.id == handle.id) timer.cancelled = true;
}

size_t Scheduler::PendingTimerCount() const {
    return static_cast<size_t>(std::count_if(_timers.begin(), _timers.end(), [](const Timer& t) { return !t.cancelled; }));
}

bool Scheduler::Due(const RoutineRun& run) const {
    switch (run.kind) {
    case WaitKind::Frame: return _time.frameCount > run.frame;
    // The frame test makes a WaitSeconds(0) set in frame 7 last until frame 8.
    case WaitKind::GameSeconds: return _time.frameCount > run.frame && _time.time + kTimeEpsilon >= run.until;
    case WaitKind::RealSeconds:
        return _time.frameCount > run.frame && _time.unscaledTime + kTimeEpsilon >= run.until;
    case WaitKind::Condition: return run.condition && run.condition();
    case WaitKind::EndOfFrame:
    case WaitKind::None: return false;
    }
    return false;
}

void Scheduler::Resume(RoutineRun& run) {
    ++_resuming;
    Routine::Handle leaf = run.leaf;
    // Cleared before resuming, so that a routine that ends without a new wait is not due again; a
    // new wait sets kind and leaf during resume().
    run.kind = WaitKind::None;
    leaf.resume();
    --_resuming;
    if (run.root.IsDone()) run.stopped = true;
}

void Scheduler::ResumeFrame() {
    // The count is fixed up front: with 3 runs, one started during the pass lands at index 3 and
    // is not visited, having already run to its first wait in Start.
    for (size_t i = 0, n = _runs.size(); i < n; ++i) {
        // A copy, since a routine that starts another can make _runs reallocate.
        std::shared_ptr<RoutineRun> run = _runs[i];
        if (!run->stopped && Due(*run)) Resume(*run);
    }
    Sweep();
}

void Scheduler::ResumeEndOfFrame() {
    _inEndOfFrame = true;
    for (size_t i = 0, n = _runs.size(); i < n; ++i) {
        std::shared_ptr<RoutineRun> run = _runs[i];
        if (!run->stopped && run->kind == WaitKind::EndOfFrame && run->frame <= _time.frameCount) Resume(*run);
    }
    _inEndOfFrame = false;
    Sweep();
}

void Scheduler::FireTimers() {
    _dueTimers.clear();
    auto due = [&](const Timer& t) {
        return !t.cancelled && _time.frameCount > t.createdFrame && _time.time + kTimeEpsilon >= t.due;
    };
    // Due timers leave _timers before the first is called, so a callback can add timers without
    // disturbing a loop, and can cancel ones still to come in _dueTimers.
    for (auto& timer : _timers) {
        if (!due(timer)) continue;
        _dueTimers.push_back(std::move(timer));
        timer.fn = nullptr;  // a moved-from function need not be empty (libc++ copies small ones)
    }
    std::erase_if(_timers, [](const Timer& t) { return t.cancelled || !t.fn; });
    // Ties go by id, the order of creation: due times 3.0, 2.5 and 2.5 with ids 5, 6 and 7 fire as
    // 6, 7, 5.
    std::stable_sort(_dueTimers.begin(), _dueTimers.end(),
                     [](const Timer& a, const Timer& b) { return a.due < b.due || (a.due == b.due && a.id < b.id); });
    for (size_t i = 0; i < _dueTimers.size(); ++i) {
        if (_dueTimers[i].cancelled) continue;
        _dueTimers[i].cancelled = true;
        std::function<void()> fn = std::move(_dueTimers[i].fn);
        fn();
    }
    _dueTimers.clear();
}

void Scheduler::Sweep() {
    if (_resuming != 0) return;
    // Keeps the runs alive until _runs is settled, so that a destructor calling Stop does not meet
    // a half-erased list.
    std::vector<std::shared_ptr<RoutineRun>> finished;
    for (auto& run : _runs)
        if (run->stopped) finished.push_back(run);
    if (finished.empty()) return;
    std::erase_if(_runs, [](const auto& run) { return run->stopped; });
    // Destroying the frames may run destructors of the routines' locals; nothing is being resumed.
    finished.clear();
}

} // namespace engine
