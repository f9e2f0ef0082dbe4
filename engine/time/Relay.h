#pragma once
// A parameterless notification with an ordered list of listeners. Adding a
// listener that is already present is refused, so each is called once per raise.

#include <algorithm>
#include <vector>

#include "engine/core/Delegate.h"

namespace engine {

class Relay {
public:
    using Listener = Delegate<void()>;

    // Returns false (and keeps the list) when the listener is already present.
    bool AddListener(const Listener& listener) {
        if (Contains(listener)) return false;
        listeners_.push_back(listener);
        // The snapshot's room is made here, when listeners sign up, not at the first raise.
        if (snapshot_.capacity() < listeners_.size()) snapshot_.reserve(listeners_.capacity());
        return true;
    }
    void RemoveListener(const Listener& listener) {
        auto it = std::find(listeners_.begin(), listeners_.end(), listener);
        if (it != listeners_.end()) listeners_.erase(it);
    }
    bool Contains(const Listener& listener) const {
        return std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end();
    }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    // Calls every listener in order of addition, over the list as it stood when
    // the raise began; listeners of freed engine objects are skipped.
    // The snapshot is a reused member, so a raise allocates nothing once warm; a
    // raise from inside a raise (re-entrant) takes a copy of its own.
    void Dispatch() {
        if (listeners_.empty()) return;
        if (dispatching_) {
            const std::vector<Listener> nested = listeners_;
            for (const Listener& l : nested)
                if (l.TargetAlive()) l();
            return;
        }
        dispatching_ = true;
        snapshot_.assign(listeners_.begin(), listeners_.end());
        for (const Listener& l : snapshot_)
            if (l.TargetAlive()) l();
        dispatching_ = false;
    }

private:
    std::vector<Listener> listeners_;
    std::vector<Listener> snapshot_;
    bool dispatching_ = false;
};

}  // namespace engine
