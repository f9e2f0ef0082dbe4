/*
 * Turns a delay into an absolute due time on the scaled or unscaled clock and holds it until that
 * time is reached. Timer forwards to the current engine's manager. Update moves due entries from
 * timers_ into due_ before running callbacks, so Add from a callback touches only timers_.
 */
#include "engine/time/Timer.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/object/Component.h"

namespace engine {

TimerHandle Timer::Register(float duration, std::function<void()> onComplete, bool useRealTime, Component* owner) {
    Engine& e = Engine::Current();
    double now = useRealTime ? e.clock().unscaledTime : e.clock().time;
    return e.timers().Add(now + duration, useRealTime, std::move(onComplete), owner);
}

void Timer::Cancel(TimerHandle handle) { Engine::Current().timers().Cancel(handle); }
bool Timer::IsRunning(TimerHandle handle) { return Engine::Current().timers().IsRunning(handle); }

TimerHandle TimerManager::Add(double dueTime, bool realTime, std::function<void()> onComplete, Component* owner) {
    // Ids start at 1, so a default handle with id 0 matches no entry.
    TimerHandle handle{nextId_++};
    timers_.push_back({handle.id, dueTime, realTime, owner != nullptr, Ref<Component>(owner), std::move(onComplete)});
    return handle;
}

void TimerManager::Cancel(TimerHandle handle) {
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [&](const Entry& e) { return e.id == handle.id; }),
                  timers_.end());
}

bool TimerManager::IsRunning(TimerHandle handle) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const Entry& e) { return e.id == handle.id; });
}

void TimerManager::Update(double time, double unscaledTime) {
    // Take the due ones out first: a callback may register or cancel timers.
    if (timers_.empty()) return;
    std::vector<Entry>& due = due_;
    due.clear();
    // The stable partition makes timers due in the same update fire in registration order, not by
    // due time.
    auto split = std::stable_partition(timers_.begin(), timers_.end(), [&](const Entry& e) {
        return (e.realTime ? unscaledTime : time) + 1e-6 < e.due;
    });
    std::move(split, timers_.end(), std::back_inserter(due));
    timers_.erase(split, timers_.end());
    for (Entry& e : due) {
        // hasOwner tells a timer registered without an owner from one whose owner is gone; only
        // the latter is dropped.
        if (e.hasOwner && !e.owner) continue;
        if (e.onComplete) e.onComplete();
    }
    due.clear();
}

}  // namespace engine
