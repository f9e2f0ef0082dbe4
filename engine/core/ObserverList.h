#pragma once
// An ordered list of observers of one service interface, held type-erased by
// the engine (Engine::Observe / StopObserving / Notify). A notification walks
// the list as it stood when the pass began: an observer added during the pass
// hears the next one, an observer removed during the pass is not called again,
// even later in the same pass. Removal during a pass leaves a hole that is
// closed when the outermost pass ends, so the walk never reallocates or shifts
// and a notification allocates nothing.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

class ObserverList {
public:
    // False (nothing changes) for null or an observer already present.
    bool Add(void* observer) {
        if (!observer || Contains(observer)) return false;
        items_.push_back(observer);
        ++live_;
        return true;
    }
    // False when the observer is not present.
    bool Remove(void* observer) {
        if (!observer) return false;
        auto it = std::find(items_.begin(), items_.end(), observer);
        if (it == items_.end()) return false;
        --live_;
        if (depth_ > 0) {
            *it = nullptr;
            holes_ = true;
        } else {
            items_.erase(it);
        }
        return true;
    }
    bool Contains(const void* observer) const {
        return observer && std::find(items_.begin(), items_.end(), observer) != items_.end();
    }
    int count() const { return live_; }

    // Calls f(void*) on each observer in order of addition. Re-entrant.
    template <typename F>
    void ForEach(F&& f) {
        const size_t count = items_.size();
        ++depth_;
        for (size_t i = 0; i < count; ++i)
            if (void* observer = items_[i]) f(observer);
        if (--depth_ == 0 && holes_) {
            std::erase(items_, nullptr);
            holes_ = false;
        }
    }

private:
    std::vector<void*> items_;
    int live_ = 0;
    int depth_ = 0;
    bool holes_ = false;
};

}  // namespace engine
