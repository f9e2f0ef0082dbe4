#pragma once
// Where a local service stand-in keeps what it must do later: calls due at a
// moment of the engine's unscaled clock, run from the service's frame hook
// (every stand-in that acts later is an EngineModule and runs them OnInput, at
// the frame's start, as a real SDK's continuations reach the main thread).
// Headless, the clock is simulated, so a seeded run replays exactly.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class DelayedCalls {
public:
    void At(double due, std::function<void()> call) { calls_.push_back({due, next_++, std::move(call)}); }

    // Runs every call due by `now`, earliest first (ties in the order added).
    // Calls added meanwhile wait for the next RunDue, so a call never runs in
    // the frame that asked for it.
    void RunDue(double now) {
        const uint64_t limit = next_;
        for (;;) {
            size_t best = calls_.size();
            for (size_t i = 0; i < calls_.size(); ++i) {
                const Entry& e = calls_[i];
                if (e.due > now || e.order >= limit) continue;
                if (best == calls_.size() || e.due < calls_[best].due ||
                    (e.due == calls_[best].due && e.order < calls_[best].order))
                    best = i;
            }
            if (best == calls_.size()) break;
            std::function<void()> call = std::move(calls_[best].call);
            calls_.erase(calls_.begin() + static_cast<std::ptrdiff_t>(best));
            call();
        }
    }

    bool empty() const { return calls_.empty(); }

private:
    struct Entry {
        double due;
        uint64_t order;
        std::function<void()> call;
    };
    std::vector<Entry> calls_;
    uint64_t next_ = 0;
};

}  // namespace engine
