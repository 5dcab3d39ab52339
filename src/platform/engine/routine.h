#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace velorin {

/// A timed routine: a coroutine of steps separated by `co_await wait(seconds)`.
/// Calling a routine function makes a suspended routine; Behaviour::startRoutine runs it.
class Routine {
public:
    struct promise_type {
        /// The wait the routine asked for at its last suspension, in seconds of game time.
        double requestedWait = 0.0;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        // A routine step that throws has no caller to report to: stop the program loudly.
        void unhandled_exception() noexcept { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() { reset(); }

    /// True when this holds a routine that has not been handed to a scheduler.
    explicit operator bool() const { return static_cast<bool>(handle_); }
    /// Hands the coroutine over to its new owner.
    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

/// The awaitable of `wait`: suspends the routine for a number of seconds of game time.
struct Wait {
    double seconds;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept {
        handle.promise().requestedWait = seconds;
    }
    void await_resume() const noexcept {}
};

/// Suspends the calling routine for `seconds` of game time; 0 resumes on the next frame.
inline Wait wait(double seconds) { return Wait{seconds}; }

}  // namespace velorin
