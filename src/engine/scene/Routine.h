#pragma once
// Frame-stepped routines as C++20 coroutines. A routine is started on a component
// (Component::StartRoutine), runs at once up to its first wait, and then resumes on later
// frames:
//     co_await WaitSeconds(0.5f);     // game time
//     co_await WaitEndOfFrame();      // after all updates and routines of this frame
//     co_await WaitUntil([&] { return done; });
//     co_await otherHandle;           // until another routine has finished
//     co_await SomeRoutine();         // start a nested routine and wait for it

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/base/Coroutine.h"

namespace engine {

/// Identifies a started routine; default-constructed means none.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

/// What a suspended routine waits for (internal).
struct RoutineWait {
    enum class Kind { None, Seconds, EndOfFrame, Until, Routine } kind = Kind::None;
    double resumeAt = 0;
    std::function<bool()> until;
    std::uint64_t routine = 0;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr failure;
        class Component* owner = nullptr;  // set by the scheduler; nested routines inherit it
        Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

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
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    /// Internal: hands the coroutine to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a Routine starts it as a routine of the same owner and waits for it to finish.
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle awaiting);
    void await_resume() const noexcept {}

private:
    Handle handle_;
    std::uint64_t startedId_ = 0;
};

namespace detail {
struct SetWait {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
}  // namespace detail

/// Waits `seconds` of game time (resumes on the first frame at or past that time).
detail::SetWait WaitSeconds(float seconds);
/// Waits for the end of the current frame.
detail::SetWait WaitEndOfFrame();
/// Waits until `condition` returns true (checked once per frame).
detail::SetWait WaitUntil(std::function<bool()> condition);
/// Waits until the routine `handle` has finished or was stopped.
detail::SetWait operator co_await(RoutineHandle handle);

}  // namespace engine
