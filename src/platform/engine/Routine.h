#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace platform {

// What a suspended routine is waiting for.
struct RoutineWait {
    enum class Kind { None, NextFrame, EndOfFrame, FixedStep, Seconds, RealSeconds, Until, Nested };
    Kind kind = Kind::None;
    float until = 0.0f;              // Seconds / RealSeconds: clock value to reach
    std::function<bool()> predicate;  // Until
    uint64_t child = 0;              // Nested: the routine being waited on
    int frame = 0;                   // frame in which the wait began
    int fixedStep = 0;               // fixed step count when the wait began
};

// A timed routine: a C++20 coroutine that the engine resumes at frame
// boundaries. Write it as a member function returning Routine and start it with
// Behaviour::StartCoroutine. Inside, co_await one of the waits below, or another
// Routine to run it nested (stopping the outer routine stops the inner one).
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
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine frame over (to the scheduler).
    Handle Release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

    // co_await of a routine runs it nested inside the awaiting one.
    bool await_ready() const noexcept { return !handle_; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

// Handle of a started routine, for StopCoroutine.
struct Coroutine {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const Coroutine&) const = default;
};

namespace detail {
void SetWait(Routine::Handle h, RoutineWait wait);
float GameTimeNow();
float RealTimeNow();
}  // namespace detail

// Waits until the next frame (after Update).
struct WaitForNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { RoutineWait w; w.kind = RoutineWait::Kind::NextFrame; detail::SetWait(h, std::move(w)); }
    void await_resume() const noexcept {}
};

// Waits until the end of the current frame (after rendering).
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { RoutineWait w; w.kind = RoutineWait::Kind::EndOfFrame; detail::SetWait(h, std::move(w)); }
    void await_resume() const noexcept {}
};

// Waits for the next fixed (physics) step.
struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { RoutineWait w; w.kind = RoutineWait::Kind::FixedStep; detail::SetWait(h, std::move(w)); }
    void await_resume() const noexcept {}
};

// Waits for seconds of game time; zero still yields to the next frame.
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        RoutineWait w;
        w.kind = RoutineWait::Kind::Seconds;
        w.until = detail::GameTimeNow() + seconds;
        detail::SetWait(h, std::move(w));
    }
    void await_resume() const noexcept {}
};

// Waits for seconds of real (unscaled) time.
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        RoutineWait w;
        w.kind = RoutineWait::Kind::RealSeconds;
        w.until = detail::RealTimeNow() + seconds;
        detail::SetWait(h, std::move(w));
    }
    void await_resume() const noexcept {}
};

// Waits until the predicate holds, checked once per frame from the next frame on.
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        RoutineWait w;
        w.kind = RoutineWait::Kind::Until;
        w.predicate = predicate;
        detail::SetWait(h, std::move(w));
    }
    void await_resume() const noexcept {}
};

}  // namespace platform
