#pragma once
// Frame routines: C++20 coroutines stepped by the world once per frame.
//
//   Routine Blink(GameObject* go) {
//       co_await WaitSeconds(2);          // seconds of game time (stops while the time scale is 0)
//       co_await WaitRealSeconds(1);      // seconds of real time (runs while paused)
//       co_await WaitFrame();             // the next frame
//       co_await WaitEndOfFrame();        // after this frame's rendering
//       co_await WaitUntil([&] { ... });  // checked now, then once per frame
//       co_await operation;               // an AsyncOperation (scene load, ...)
//       co_await Child();                 // a nested routine; runs at once up to its first wait
//   }
//
// A Routine is created suspended and runs only when started on an owner (a component or a
// RoutineHost) or awaited by another routine. Copies of a Routine name the same routine: that is
// what StopRoutine compares. A routine dies with its owner.
#include <coroutine>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

class AsyncOperation;
struct RoutineRun;

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    /// True when this names a routine (a default-constructed Routine names none).
    explicit operator bool() const { return static_cast<bool>(_frame); }
    /// True once the routine has run to its end (or was ended by an error).
    bool IsDone() const;
    /// True once the routine has been started or awaited.
    bool IsStarted() const;
    /// A text form that identifies this routine (its name when given one, else "Routine#<n>").
    std::string ToString() const;
    /// Gives the routine a name for logs.
    Routine& Named(std::string name);

    friend bool operator==(const Routine& a, const Routine& b) { return a._frame == b._frame; }

    struct Frame;

private:
    friend struct promise_type;
    friend class Scheduler;
    friend struct RoutineAwaiter;
    explicit Routine(std::shared_ptr<Frame> frame) : _frame(std::move(frame)) {}
    std::shared_ptr<Frame> _frame;
};

struct Routine::promise_type {
    RoutineRun* run = nullptr;               // the scheduled run this frame belongs to
    std::coroutine_handle<> continuation;    // the awaiting parent, resumed when this ends
    bool started = false;
    bool done = false;
    bool failed = false;
    std::weak_ptr<Frame> self;

    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
};

struct Routine::Frame {
    explicit Frame(Handle h) : handle(h) {}
    ~Frame();
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;
    Handle handle;
    std::string name;
    uint64_t serial = 0;
};

// ---- waits ---------------------------------------------------------------------------------------

/// What a suspended routine waits for.
enum class WaitKind { None, Frame, GameSeconds, RealSeconds, EndOfFrame, Condition };

/// Base of the wait awaitables: records the wait on the routine's run and suspends.
struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};

/// Resumes on the next frame.
struct WaitFrame : WaitBase {
    void await_suspend(Routine::Handle h) const;
};
/// Resumes once this many seconds of game time have passed (never earlier than the next frame).
struct WaitSeconds : WaitBase {
    explicit WaitSeconds(float s) : seconds(s) {}
    float seconds;
    void await_suspend(Routine::Handle h) const;
};
/// Resumes once this many seconds of real time have passed, whatever the time scale.
struct WaitRealSeconds : WaitBase {
    explicit WaitRealSeconds(float s) : seconds(s) {}
    float seconds;
    void await_suspend(Routine::Handle h) const;
};
/// Resumes after this frame's rendering (or the next frame's, when awaited at the end of a frame).
struct WaitEndOfFrame : WaitBase {
    void await_suspend(Routine::Handle h) const;
};
/// A condition WaitUntil takes: a named one, or a temporary that holds nothing to destroy (a lambda
/// capturing by reference, `this` or plain values). g++ 12 destroys a lambda made inside a co_await
/// expression twice once the routine has waited there, releasing what it captured once too often;
/// a condition that holds a shared_ptr, a string or a function is named first:
/// `auto done = [op] { return op->IsDone(); }; co_await WaitUntil(done);`.
template <class F>
concept WaitCondition = std::is_invocable_r_v<bool, F&> &&
                        (std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>);

/// Resumes as soon as the condition holds: checked when awaited, then once per frame.
struct WaitUntil {
    template <class F>
        requires WaitCondition<F>
    explicit WaitUntil(F&& c) : condition(std::forward<F>(c)) {}
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
/// Resumes as soon as the condition stops holding.
template <class F>
    requires WaitCondition<F>
WaitUntil WaitWhile(F&& c) {
    std::function<bool()> holds(std::forward<F>(c));
    auto released = [holds = std::move(holds)] { return !holds(); };
    return WaitUntil(released);
}

/// Awaiting a Routine runs it nested: it starts at once and the parent resumes when it ends.
struct RoutineAwaiter {
    Routine child;
    bool await_ready() const { return !child || child.IsDone(); }
    std::coroutine_handle<> await_suspend(Routine::Handle parent);
    void await_resume() const noexcept {}
};
inline RoutineAwaiter operator co_await(Routine routine) { return RoutineAwaiter{std::move(routine)}; }

/// Awaiting an AsyncOperation waits until it is done (checked now, then once per frame).
struct AsyncAwaiter {
    std::shared_ptr<AsyncOperation> operation;
    bool await_ready() const;
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
AsyncAwaiter operator co_await(std::shared_ptr<AsyncOperation> operation);

} // namespace engine
