/*
 * Connects coroutine frames to the scheduler. A wait's await_suspend records what to wait for in
 * the RoutineRun that a started routine shares with the routines nested in it, and the scheduler
 * resumes run.leaf once that wait is over. A nested routine hands control straight back to its
 * parent when it ends. Waits go through promise.run, so a routine has to be started or awaited
 * before its body runs.
 */
#include "engine/core/Routine.h"

#include <exception>

#include <spdlog/spdlog.h>

#include "engine/base/Errors.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Scheduler.h"

namespace engine {

namespace {
uint64_t g_nextSerial = 0;

RoutineRun& RunOf(Routine::Handle h) { return *h.promise().run; }

// The leaf is the innermost suspended routine, the one to resume; its parents wait through their
// continuations. The old condition is dropped here, so WaitForCondition has to store the new one
// afterwards.
void SetWait(Routine::Handle h, WaitKind kind) {
    RoutineRun& run = RunOf(h);
    run.leaf = h;
    run.kind = kind;
    run.frame = run.scheduler->Clock().frameCount;
    run.condition = nullptr;
}

void WaitForCondition(Routine::Handle h, std::function<bool()> condition) {
    SetWait(h, WaitKind::Condition);
    RunOf(h).condition = std::move(condition);
}
} // namespace

Routine Routine::promise_type::get_return_object() {
    auto frame = std::make_shared<Frame>(Handle::from_promise(*this));
    frame->serial = ++g_nextSerial;
    // Weak, because the promise lives inside the coroutine that Frame destroys; a shared_ptr here
    // would keep itself alive.
    self = frame;
    return Routine(frame);
}

// A failed routine does not resume its parent: marking the run stopped ends the whole chain, even
// though a waiting root is not done. On success control passes to the parent, or back to
// Scheduler::Resume for a root, which has no continuation.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    p.done = true;
    if (p.failed) {
        if (p.run) p.run->stopped = true;
        return std::noop_coroutine();
    }
    if (p.continuation) return p.continuation;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    failed = true;
    try {
        throw;
    } catch (const DataError& e) {
        spdlog::error("{}", e.what());  // the error names the file and the place in it
        if (run) run->scheduler->badFile.Raise(e.what());
    } catch (const std::exception& e) {
        spdlog::error("Routine ended by an error: {}", e.what());
    } catch (...) {
        spdlog::error("Routine ended by an unknown error");
    }
}

Routine::Frame::~Frame() {
    if (handle) handle.destroy();
}

bool Routine::IsDone() const { return _frame && _frame->handle.promise().done; }

bool Routine::IsStarted() const { return _frame && _frame->handle.promise().started; }

std::string Routine::ToString() const {
    if (!_frame) return "Routine(none)";
    if (!_frame->name.empty()) return _frame->name;
    return "Routine#" + std::to_string(_frame->serial);
}

Routine& Routine::Named(std::string name) {
    if (_frame) _frame->name = std::move(name);
    return *this;
}

void WaitFrame::await_suspend(Routine::Handle h) const { SetWait(h, WaitKind::Frame); }

void WaitSeconds::await_suspend(Routine::Handle h) const {
    SetWait(h, WaitKind::GameSeconds);
    RoutineRun& run = RunOf(h);
    run.until = run.scheduler->Clock().time + seconds;
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const {
    SetWait(h, WaitKind::RealSeconds);
    RoutineRun& run = RunOf(h);
    run.until = run.scheduler->Clock().unscaledTime + seconds;
}

void WaitEndOfFrame::await_suspend(Routine::Handle h) const {
    SetWait(h, WaitKind::EndOfFrame);
    RoutineRun& run = RunOf(h);
    // Awaited in the end step of frame 7, this stores 8, and ResumeEndOfFrame skips runs whose
    // frame is above the current count.
    if (run.scheduler->InEndOfFrame()) run.frame += 1;
}

void WaitUntil::await_suspend(Routine::Handle h) const { WaitForCondition(h, condition); }

std::coroutine_handle<> RoutineAwaiter::await_suspend(Routine::Handle parent) {
    Routine::promise_type& child_promise = child._frame->handle.promise();
    if (child_promise.started) {
        // Already running on its own: wait for it like for a condition.
        Routine watched = child;
        WaitForCondition(parent, [watched] { return watched.IsDone(); });
        return std::noop_coroutine();
    }
    // The child joins the parent's run, so its waits replace run.leaf and stopping the run ends
    // both.
    child_promise.started = true;
    child_promise.run = parent.promise().run;
    child_promise.continuation = parent;
    return child._frame->handle;
}

bool AsyncAwaiter::await_ready() const { return !operation || operation->IsDone(); }

void AsyncAwaiter::await_suspend(Routine::Handle h) const {
    std::shared_ptr<AsyncOperation> op = operation;
    WaitForCondition(h, [op] { return op->IsDone(); });
}

AsyncAwaiter operator co_await(std::shared_ptr<AsyncOperation> operation) { return AsyncAwaiter{std::move(operation)}; }

} // namespace engine
