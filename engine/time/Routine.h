#pragma once
// Routines: timed sequences written as C++20 coroutines and owned by a
// component (Component::StartCoroutine). Inside one:
//     co_await Wait(0.3f);          // scaled seconds
//     co_await WaitRealtime(1.0f);  // unscaled seconds
//     co_await NextFrame();         // after the next frame's Update
//     co_await EndOfFrame();        // after this frame's render
//     co_await WaitFixed();         // after the next fixed step
//     co_await WaitUntil(pred);     // checked once per frame after Update
//     co_await OtherRoutine();      // runs it to its end, then goes on
// A routine never resumes in the frame it suspended in (end-of-frame waits
// aside). It ends when its owner is deactivated or destroyed, and its frame is
// freed. Never write a capturing lambda as a routine: its captures die with the
// lambda object; use member or free functions and pass state as parameters.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/core/BlockPool.h"

namespace engine {

class Component;
struct RoutineTask;

class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct Final {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        Final final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
        // Frames come from the engine's block pool: starting a routine allocates nothing.
        static void* operator new(std::size_t size) { return detail::AllocateBlock(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { detail::FreeBlock(frame, size); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    bool done() const { return !handle_ || handle_.done(); }

    // Awaiting a routine runs it as part of the awaiting one.
    bool await_ready() const { return done(); }
    std::coroutine_handle<> await_suspend(Handle parent);
    void await_resume() {}

private:
    friend class RoutineScheduler;
    Handle handle_;
};

struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

enum class RoutineWait { None, NextFrame, Time, Realtime, EndOfFrame, Fixed, Until };

struct RoutineTask {
    uint64_t id = 0;
    Ref<Component> owner;
    Routine root;
    std::coroutine_handle<> leaf;
    RoutineWait wait = RoutineWait::None;
    double until = 0.0;
    int64_t suspendFrame = 0;
    std::function<bool()> predicate;
    bool running = false;
    bool cancelled = false;
    bool finished = false;

    void Suspend(std::coroutine_handle<> h, RoutineWait kind, double untilTime = 0.0);
};

namespace detail {
template <RoutineWait Kind>
struct WaitAwaiter {
    double duration = 0.0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct UntilAwaiter {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate && predicate(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
}  // namespace detail

detail::WaitAwaiter<RoutineWait::Time> Wait(float seconds);
detail::WaitAwaiter<RoutineWait::Realtime> WaitRealtime(float seconds);
detail::WaitAwaiter<RoutineWait::NextFrame> NextFrame();
detail::WaitAwaiter<RoutineWait::EndOfFrame> EndOfFrame();
detail::WaitAwaiter<RoutineWait::Fixed> WaitFixed();
detail::UntilAwaiter WaitUntil(std::function<bool()> predicate);
detail::UntilAwaiter WaitWhile(std::function<bool()> predicate);

// Owns every running routine of one engine and resumes them at their phase.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    int count() const { return static_cast<int>(tasks_.size()); }

    // Frame phases, called by the engine.
    void ResumeFrame(double time, double unscaledTime, int64_t frame);  // after Update
    void ResumeFixed(int64_t frame);
    void ResumeEndOfFrame(int64_t frame);
    void Clear();

private:
    void Resume(RoutineTask& task);
    void ResumeWaiting(RoutineWait kind);  // every task waiting for exactly this phase
    void Cancel(RoutineTask& task);
    void Compact();

    std::vector<std::unique_ptr<RoutineTask>> tasks_;
    // Ended tasks, kept for the next routines so that starting one allocates nothing.
    std::vector<std::unique_ptr<RoutineTask>> spare_;
    uint64_t nextId_ = 1;
    int resuming_ = 0;
};

}  // namespace engine
