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
    void Dispatch() {
        const std::vector<Listener> snapshot = listeners_;
        for (const Listener& l : snapshot)
            if (l.TargetAlive()) l();
    }

private:
    std::vector<Listener> listeners_;
};

}  // namespace engine
