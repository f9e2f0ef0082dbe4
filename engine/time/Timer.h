#pragma once
// One-shot timers: call back once after a delay, on scaled or real time. A timer
// bound to an owner component ends quietly with it. Fired in the frame's
// delayed-call phase, after Update.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/object/Ref.h"

namespace engine {

class Component;

struct TimerHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

class Timer {
public:
    static TimerHandle Register(float duration, std::function<void()> onComplete, bool useRealTime = false,
                                Component* owner = nullptr);
    static void Cancel(TimerHandle handle);
    static bool IsRunning(TimerHandle handle);
};

class TimerManager {
public:
    TimerHandle Add(double dueTime, bool realTime, std::function<void()> onComplete, Component* owner);
    void Cancel(TimerHandle handle);
    bool IsRunning(TimerHandle handle) const;
    void Update(double time, double unscaledTime);
    void Clear() { timers_.clear(); }
    int count() const { return static_cast<int>(timers_.size()); }

private:
    struct Entry {
        uint64_t id;
        double due;
        bool realTime;
        bool hasOwner;
        Ref<Component> owner;
        std::function<void()> onComplete;
    };
    std::vector<Entry> timers_;
    std::vector<Entry> due_;  // scratch, kept to avoid a per-frame allocation
    uint64_t nextId_ = 1;
};

}  // namespace engine
