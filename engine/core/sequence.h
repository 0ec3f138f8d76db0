#pragma once
// Timed sequences: coroutines owned by a component and resumed by the scheduler on the main thread.
//
//   Sequence Wait() { co_await wait(1.0); controller->Failed("..."); }
//   startSequence(Wait(), "Wait");
//
// `wait` counts game time (it stands still at time scale 0), `waitRealtime` counts real time,
// `nextFrame` resumes in the next frame. A wait never ends in the frame it began.
#include <exception>

#include "engine/core/coroutine_compat.h"

namespace rm {

class Scheduler;

enum class WaitKind { None, GameTime, RealTime, NextFrame };

/// The coroutine type of a timed sequence. Move-only; owning the frame until started.
class Sequence {
public:
    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        double wakeAt = 0;          ///< clock value at which the wait is over
        long long waitFrame = 0;    ///< frame in which the wait began
        Scheduler* scheduler = nullptr;
        std::exception_ptr error;

        Sequence get_return_object() {
            return Sequence(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Sequence& operator=(Sequence&&) = delete;
    Sequence(const Sequence&) = delete;
    ~Sequence() {
        if (handle_) handle_.destroy();
    }
    /// Hands the frame over to the scheduler.
    Handle release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    Handle handle_;
};

/// Awaitable returned by wait, waitRealtime and nextFrame.
struct WaitAwaiter {
    WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

/// Suspends for `seconds` of game time.
inline WaitAwaiter wait(double seconds) { return {WaitKind::GameTime, seconds}; }
/// Suspends for `seconds` of real time; runs while the game is paused.
inline WaitAwaiter waitRealtime(double seconds) { return {WaitKind::RealTime, seconds}; }
/// Suspends until the next frame.
inline WaitAwaiter nextFrame() { return {WaitKind::NextFrame, 0}; }

}  // namespace rm
