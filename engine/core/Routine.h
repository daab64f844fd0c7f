#pragma once
// Resumable routines: C++20 coroutines started on a component.
//
//   Routine Toast::MakeToast() {
//       while (alpha < 1) { alpha += 0.05f; co_await WaitRealSeconds{0.01f}; }
//       ...
//   }
//   startRoutine("MakeToast", MakeToast());
//
// Contract:
//   - The first step runs inside the call that starts the routine, up to its first wait.
//   - Waits: WaitSeconds (scaled game time), WaitRealSeconds (real time), NextFrame,
//     EndOfFrame. A wait never resumes within the step that began it, except EndOfFrame,
//     which resumes at the end of the current frame (after every after-update call).
//   - Timed and next-frame waits are resumed once per frame, after the delayed calls and
//     before the after-update calls; a routine resumes at most once per frame for them.
//   - Routines are stopped by name (Component::stopRoutine) or all at once, and end with
//     their component: the coroutine frame is destroyed, nothing after the wait runs.
// A Routine object that is never started is destroyed without running.

#include "engine/core/Coroutine.h"
#include <exception>
#include <utility>

namespace tessavel {

enum class WaitKind { None, ScaledSeconds, RealSeconds, NextFrame, EndOfFrame };

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double waitUntil = 0; // scaled or real time, by `wait`
        long long waitFrame = 0; // the frame in which the wait began
        const class Clock* clock = nullptr;
        bool failed = false;

        Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    Handle release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {
void beginWait(Routine::promise_type& p, WaitKind kind, double seconds);
}

struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::beginWait(h.promise(), WaitKind::ScaledSeconds, seconds); }
    void await_resume() const noexcept {}
};
struct WaitRealSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::beginWait(h.promise(), WaitKind::RealSeconds, seconds); }
    void await_resume() const noexcept {}
};
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::beginWait(h.promise(), WaitKind::NextFrame, 0); }
    void await_resume() const noexcept {}
};
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::beginWait(h.promise(), WaitKind::EndOfFrame, 0); }
    void await_resume() const noexcept {}
};

} // namespace tessavel
