#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// What a suspended routine waits for.
struct NextFrame {};
struct Seconds {
    float seconds; // game time
};
struct RealSeconds {
    float seconds; // real time, ignores the time scale
};
struct Until {
    std::function<bool()> predicate;
};

class Routine;
class RoutineScheduler;

struct RoutineWait {
    enum Kind { Frame, GameTime, RealTime, Predicate, Child } kind = Frame;
    double amount = 0;  // seconds, or the game-time deadline once armed
    bool armed = false; // real-time deadline recorded at the first poll
    int yieldFrame = 0; // never resume in the frame of the yield
    std::function<bool()> predicate;
    unsigned child = 0; // routine id for Child
};

// A timed routine: a C++20 coroutine started on a Behaviour with StartRoutine.
//   Routine Blink() { while (true) { Toggle(); co_await Seconds{0.5f}; } }
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;
        RoutineScheduler* scheduler = nullptr;
        unsigned id = 0;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        struct Await {
            bool ready = false;
            bool await_ready() const noexcept { return ready; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        Await await_transform(NextFrame);
        Await await_transform(Seconds s);
        Await await_transform(RealSeconds s);
        Await await_transform(Until u);
        // Waits for a nested routine, started on the same behaviour.
        Await await_transform(Routine child);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_)
                handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_)
            handle_.destroy();
    }
    Handle Release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

private:
    Handle handle_;
};

// Identifies a started routine; 0 is "none".
struct RoutineHandle {
    unsigned id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

} // namespace engine
