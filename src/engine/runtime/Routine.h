#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "engine/runtime/Object.h"

namespace QFN {

/// What a suspended routine waits for. Make one with the functions below and `co_await` it.
struct Wait {
    enum class Kind { Frame, GameTime, RealTime, EndOfFrame, Condition };

    Kind kind = Kind::Frame;
    double until = 0;
    std::function<bool()> condition;

    [[nodiscard]] bool IsOver() const;

    bool await_ready() const { return kind == Kind::Condition && condition(); }
    template <class Frame>
    void await_suspend(std::coroutine_handle<Frame> routine) {
        routine.promise().wait = this;
    }
    void await_resume() const {}
};

[[nodiscard]] Wait NextFrame();
[[nodiscard]] Wait EndOfFrame();
/// These two last at least a frame.
[[nodiscard]] Wait Seconds(double seconds);
[[nodiscard]] Wait RealSeconds(double seconds);
/// These two test at once, and then every frame. The condition may capture the routine's locals by reference.
[[nodiscard]] Wait Until(std::function<bool()> condition);
[[nodiscard]] Wait While(std::function<bool()> condition);

/// What all routines share; see Routine.
class RoutineBase {
public:
    struct Frame {
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void unhandled_exception() { failure = std::current_exception(); }

        const Wait* wait = nullptr;
        RoutineBase* nested = nullptr;
        std::exception_ptr failure;
    };

    RoutineBase() = default;
    RoutineBase(RoutineBase&& other) noexcept;
    RoutineBase& operator=(RoutineBase&& other) noexcept;
    ~RoutineBase();

    /// Steps by hand: runs up to the next wait, unless the present one is not over; a wait for a frame is over at each
    /// step. False once it has ended. What the routine throws reaches the caller.
    bool Step();

    [[nodiscard]] bool IsDone() const { return !_handle || _handle.done(); }
    /// What the innermost routine is waiting for; null before the first step and after the last.
    [[nodiscard]] const Wait* CurrentWait() const;

    bool await_ready() { return !Advance(nullptr); }
    template <class Outer>
    void await_suspend(std::coroutine_handle<Outer> outer) {
        outer.promise().nested = this;
    }

protected:
    RoutineBase(std::coroutine_handle<> handle, Frame& frame) : _handle(handle), _frame(&frame) {}
    void RethrowFailure() const;
    [[nodiscard]] Frame* GetFrame() const { return _frame; }

private:
    friend struct RoutineRun;
    bool Advance(const struct RoutineRun* run);

    std::coroutine_handle<> _handle;
    Frame* _frame = nullptr;
};

namespace Detail {

template <class T>
struct RoutineResult : RoutineBase::Frame {
    void return_value(T value) { result = std::move(value); }
    std::optional<T> result;
};

template <>
struct RoutineResult<void> : RoutineBase::Frame {
    void return_void() {}
};

}  // namespace Detail

/// A coroutine that spans frames. It does nothing until it is started on a host, awaited by another routine, or stepped
/// by hand. It can await a Wait, a routine, a RoutineHandle, a promise or a tween.
///
/// Take arguments by value, and never make a capturing lambda a coroutine: both would dangle after the first wait.
template <class T>
class [[nodiscard]] RoutineOf : public RoutineBase {
public:
    struct promise_type : Detail::RoutineResult<T> {
        RoutineOf get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this), *this}; }
    };

    RoutineOf() = default;

    T await_resume() {
        RethrowFailure();
        if constexpr (!std::is_void_v<T>) return std::move(static_cast<promise_type*>(GetFrame())->result.value());
    }

private:
    RoutineOf(std::coroutine_handle<> handle, Frame& frame) : RoutineBase(handle, frame) {}
};

using Routine = RoutineOf<void>;

/// A started routine. Dropping the handle does not stop it.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<struct RoutineRun> run) : _run(std::move(run)) {}

    [[nodiscard]] bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    /// A routine that stops itself runs on to its next wait.
    void Stop();

    Wait operator co_await() const;

private:
    std::weak_ptr<struct RoutineRun> _run;
};

/// Runs the first step now and the others as their waits end, until the host is gone. What it throws is logged.
/// Components have their own StartRoutine, which also ends with deactivation.
RoutineHandle StartRoutine(Owner host, Routine routine);
void StopRoutines(const Owner& host);

/// One-shot and repeating calls that end with their owner and outlive its deactivation.
RoutineHandle CallNextFrame(Owner owner, std::function<void()> action);
RoutineHandle CallAfter(Owner owner, double seconds, std::function<void()> action);
RoutineHandle CallAfterRealTime(Owner owner, double seconds, std::function<void()> action);
RoutineHandle CallEveryFrame(Owner owner, std::function<void()> action);
RoutineHandle CallEvery(Owner owner, double firstDelay, double period, std::function<void()> action);

}  // namespace QFN
