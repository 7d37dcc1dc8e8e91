// Timed routines: C++20 coroutines owned by a component and resumed by the engine once a frame,
// after the every-frame steps. A routine can wait seconds of game time, wait for the next frame or
// await an asynchronous result; it is stopped when its owner is deactivated or destroyed.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

/// What a suspended routine waits for; the scheduler checks it once a frame.
struct RoutineWait {
    enum class Kind { None, Seconds, Frame, Async } kind = Kind::None;
    double until = 0;              // game time to resume at (Seconds)
    int64_t afterFrame = 0;        // resume in a frame later than this one
    std::function<bool()> ready;   // Async: true once the result has arrived
};

/// The coroutine type of a timed routine: `Routine Blink() { co_await WaitForSeconds(0.3f); }`.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }
    /// Runs the routine until its next suspension.
    void Resume() {
        if (!Done()) handle_.resume();
    }
    RoutineWait& Wait() { return handle_.promise().wait; }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

/// Suspends the routine for a number of seconds of game time (resumes on a later frame).
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Suspends the routine until the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// A result that arrives later on the main loop (an HTTP response, say). The producer calls
/// Complete(); a routine `co_await`s it and resumes on the frame after the result arrived.
template <typename T>
class AsyncResult {
public:
    AsyncResult() : state_(std::make_shared<State>()) {}

    void Complete(T value) const { state_->value = std::move(value); }
    bool IsDone() const { return state_->value.has_value(); }
    const T& Value() const { return *state_->value; }

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        auto state = state_;
        h.promise().wait = {RoutineWait::Kind::Async, 0, 0, [state] { return state->value.has_value(); }};
    }
    T await_resume() const { return *state_->value; }

private:
    struct State {
        std::optional<T> value;
    };
    std::shared_ptr<State> state_;
};

/// A started routine, for stopping it later. Empty when nothing was started.
struct RoutineHandle {
    int id = 0;
    explicit operator bool() const { return id != 0; }
};
