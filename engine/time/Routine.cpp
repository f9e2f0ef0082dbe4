// Routine scheduling. Each started routine is a task: the root coroutine (owned
// here), the innermost coroutine currently suspended (the leaf), and what it
// waits for. Awaiting a child routine hands control to it by symmetric transfer
// and back on its final suspend, so the scheduler only ever resumes leaves.
// Destroying the root frame destroys the awaited children with it, because
// each child Routine object lives in its parent's frame.
// A task may be stopped while it runs (it stops itself, or deactivates its own
// object): it is then only marked, and freed once it has suspended.
#include "engine/time/Routine.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/object/Component.h"

namespace engine {

std::coroutine_handle<> Routine::promise_type::Final::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) return p.continuation;
    if (p.task) p.task->finished = true;
    return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) {
    promise_type& child = handle_.promise();
    child.task = parent.promise().task;
    child.continuation = parent;
    return handle_;
}

void RoutineTask::Suspend(std::coroutine_handle<> h, RoutineWait kind, double untilTime) {
    leaf = h;
    wait = kind;
    until = untilTime;
    suspendFrame = Engine::Current().clock().frameCount;
}

namespace detail {
template <RoutineWait Kind>
void WaitAwaiter<Kind>::await_suspend(Routine::Handle h) const {
    const Clock& c = Engine::Current().clock();
    double base = Kind == RoutineWait::Realtime ? c.unscaledTime : c.time;
    h.promise().task->Suspend(h, Kind, base + duration);
}
template struct WaitAwaiter<RoutineWait::Time>;
template struct WaitAwaiter<RoutineWait::Realtime>;
template struct WaitAwaiter<RoutineWait::NextFrame>;
template struct WaitAwaiter<RoutineWait::EndOfFrame>;
template struct WaitAwaiter<RoutineWait::Fixed>;

void UntilAwaiter::await_suspend(Routine::Handle h) {
    RoutineTask* task = h.promise().task;
    task->predicate = std::move(predicate);
    task->Suspend(h, RoutineWait::Until);
}
}  // namespace detail

detail::WaitAwaiter<RoutineWait::Time> Wait(float seconds) { return {seconds}; }
detail::WaitAwaiter<RoutineWait::Realtime> WaitRealtime(float seconds) { return {seconds}; }
detail::WaitAwaiter<RoutineWait::NextFrame> NextFrame() { return {}; }
detail::WaitAwaiter<RoutineWait::EndOfFrame> EndOfFrame() { return {}; }
detail::WaitAwaiter<RoutineWait::Fixed> WaitFixed() { return {}; }
detail::UntilAwaiter WaitUntil(std::function<bool()> predicate) { return {std::move(predicate)}; }
detail::UntilAwaiter WaitWhile(std::function<bool()> predicate) {
    return {[p = std::move(predicate)] { return !p(); }};
}

namespace {
// Enough for the routines a level runs at once; more only cost a first allocation.
constexpr int kReservedTasks = 64;
constexpr std::size_t kReservedFrameSize = 1024;
constexpr int kReservedFramesPerSize = 32;
}  // namespace

RoutineScheduler::RoutineScheduler() {
    tasks_.reserve(4 * kReservedTasks);
    spare_.reserve(4 * kReservedTasks);
    for (int i = 0; i < kReservedTasks; ++i) spare_.push_back(std::make_unique<RoutineTask>());
    detail::ReserveBlocks(kReservedFrameSize, kReservedFramesPerSize);
}
RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (routine.done()) return {};
    std::unique_ptr<RoutineTask> task;
    if (spare_.empty()) {
        task = std::make_unique<RoutineTask>();
    } else {
        task = std::move(spare_.back());
        spare_.pop_back();
    }
    task->id = nextId_++;
    task->owner = Ref<Component>(owner);
    task->root = std::move(routine);
    task->root.handle_.promise().task = task.get();
    task->leaf = task->root.handle_;
    RoutineTask& t = *task;
    tasks_.push_back(std::move(task));
    RoutineHandle handle{t.id};
    // Runs at once up to its first wait, like a call.
    Resume(t);
    return handle;
}

void RoutineScheduler::Resume(RoutineTask& task) {
    task.wait = RoutineWait::None;
    task.predicate = nullptr;
    task.running = true;
    ++resuming_;
    task.leaf.resume();
    --resuming_;
    task.running = false;
    if (task.finished || task.cancelled) {
        task.cancelled = true;
        task.root = Routine();  // frees the whole chain of frames now
    }
    if (resuming_ == 0) Compact();
}

void RoutineScheduler::Cancel(RoutineTask& task) {
    if (task.cancelled) return;
    task.cancelled = true;
    task.predicate = nullptr;
    if (!task.running) task.root = Routine();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& t : tasks_)
        if (t->id == handle.id) Cancel(*t);
    if (resuming_ == 0) Compact();
}

void RoutineScheduler::StopAll(const Component& owner) {
    ObjectId id = owner.id();
    for (auto& t : tasks_)
        if (t->owner.id() == id) Cancel(*t);
    if (resuming_ == 0) Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    for (const auto& t : tasks_)
        if (t->id == handle.id) return !t->cancelled && !t->finished;
    return false;
}

void RoutineScheduler::Compact() {
    bool any = false;
    for (std::unique_ptr<RoutineTask>& t : tasks_) {
        if (!t->cancelled || t->running) continue;
        *t = RoutineTask{};  // its frames are already freed; this drops the owner and the predicate
        spare_.push_back(std::move(t));
        any = true;
    }
    if (any) std::erase(tasks_, nullptr);
}

void RoutineScheduler::ResumeFrame(double time, double unscaledTime, int64_t frame) {
    ++resuming_;
    const size_t count = tasks_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineTask& t = *tasks_[i];
        if (t.cancelled || t.running || t.suspendFrame >= frame) continue;
        if (!t.owner) {
            Cancel(t);
            continue;
        }
        bool ready = false;
        switch (t.wait) {
            case RoutineWait::NextFrame: ready = true; break;
            case RoutineWait::Time: ready = time + 1e-6 >= t.until; break;
            case RoutineWait::Realtime: ready = unscaledTime + 1e-6 >= t.until; break;
            case RoutineWait::Until: ready = !t.predicate || t.predicate(); break;
            default: break;
        }
        if (ready) Resume(t);
    }
    --resuming_;
    Compact();
}

void RoutineScheduler::ResumeWaiting(RoutineWait kind) {
    ++resuming_;
    const size_t count = tasks_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineTask& t = *tasks_[i];
        if (t.cancelled || t.running || t.wait != kind) continue;
        if (!t.owner) Cancel(t);
        else Resume(t);
    }
    --resuming_;
    Compact();
}

void RoutineScheduler::ResumeFixed(int64_t) { ResumeWaiting(RoutineWait::Fixed); }
void RoutineScheduler::ResumeEndOfFrame(int64_t) { ResumeWaiting(RoutineWait::EndOfFrame); }

void RoutineScheduler::Clear() {
    for (auto& t : tasks_) Cancel(*t);
    Compact();
}

}  // namespace engine
