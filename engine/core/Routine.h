#pragma once
// Routines: C++20 coroutines the engine resumes between steps. A function returning Routine may
//   co_await WaitForNextFrame{} (or nullptr)    -- resumes after Update of a later frame
//   co_await WaitForSeconds{s}                  -- s seconds of game time (stands still at time scale 0)
//   co_await WaitForSecondsRealtime{s}          -- s seconds of unscaled time
//   co_await WaitForFixedUpdate{}               -- the end of the next physics step
//   co_await WaitUntil{pred} / WaitWhile{pred}  -- checked once a frame after Update
//   co_await OtherRoutine()                     -- runs the other routine inside this one to its end
// Start one with Behaviour::StartCoroutine. A routine that is never started is simply destroyed.
// Captures: a coroutine lambda's captures die with the lambda; write member functions or pass arguments.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

struct RoutineEntry;
struct WaitForNextFrame;

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineEntry* entry = nullptr; // the scheduler's record of the outermost routine
        Handle continuation;           // the routine awaiting this one, if any

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception();

        template <class Awaitable> Awaitable&& await_transform(Awaitable&& awaitable) const noexcept {
            return std::forward<Awaitable>(awaitable);
        }
        WaitForNextFrame await_transform(std::nullptr_t) const noexcept;
    };

    // Awaiting a routine runs it inside the awaiting one.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : m_Handle(std::exchange(other.m_Handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(m_Handle); }
    Awaiter operator co_await() const noexcept { return Awaiter{m_Handle}; }

private:
    friend class RoutineScheduler;
    explicit Routine(Handle handle) : m_Handle(handle) {}
    Handle Release() { return std::exchange(m_Handle, {}); }

    Handle m_Handle;
};

// Names a started routine for StopCoroutine; null when the start was refused.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

struct WaitForNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitForSeconds {
    float seconds = 0; // game time, s
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    float seconds = 0; // unscaled time, s
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> predicate; // resumes once this returns true
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> predicate; // resumes once this returns false
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const noexcept;
    void await_resume() const noexcept {}
};

inline WaitForNextFrame Routine::promise_type::await_transform(std::nullptr_t) const noexcept {
    return {};
}
