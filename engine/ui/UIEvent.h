#pragma once
// A listener list with arguments, the interface's one way to say "this
// happened" (a click, a new slider value). Listeners are delegates (target +
// method), so removing one means building the same delegate again; a listener
// whose engine object has been freed is skipped. Adding a listener twice is
// refused, so each runs once per Invoke. Invoking allocates nothing unless a
// listener is added or removed during the call.

#include <algorithm>
#include <vector>

#include "engine/core/Delegate.h"

namespace engine {

template <typename... Args>
class UIEvent {
public:
    using Listener = Delegate<void(Args...)>;

    bool AddListener(const Listener& listener) {
        if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) return false;
        listeners_.push_back(listener);
        // The snapshot's room is made here, when listeners sign up, not at the first raise.
        if (snapshot_.capacity() < listeners_.size()) snapshot_.reserve(listeners_.capacity());
        return true;
    }
    void RemoveListener(const Listener& listener) {
        auto it = std::find(listeners_.begin(), listeners_.end(), listener);
        if (it != listeners_.end()) listeners_.erase(it);
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    // Over the list as it stood when the call began. The snapshot is reused, so a
    // call allocates nothing once warm; a call from inside a call copies its own.
    void Invoke(Args... args) {
        if (listeners_.empty()) return;
        if (invoking_) {
            const std::vector<Listener> nested = listeners_;
            for (const Listener& l : nested)
                if (l.TargetAlive()) l(args...);
            return;
        }
        invoking_ = true;
        snapshot_.assign(listeners_.begin(), listeners_.end());
        for (const Listener& l : snapshot_)
            if (l.TargetAlive()) l(args...);
        invoking_ = false;
    }

private:
    std::vector<Listener> listeners_;
    std::vector<Listener> snapshot_;
    bool invoking_ = false;
};

}  // namespace engine
