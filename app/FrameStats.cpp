/*
 * Adds up the heap allocations of each frame under the game state it ran in, and keeps the slowest
 * frame together with its state. Begin stores a state, a time and an allocation count, and End
 * takes the differences, so the two must be called in pairs around a frame. Describe turns the
 * tallies into one line of text.
 */
#include "app/FrameStats.h"

#include <fmt/format.h>

#include "app/AllocationCounter.h"

namespace ovorun::app {

void FrameStats::Begin(GameState state) {
    began_ = state;
    wallAtBegin_ = std::chrono::steady_clock::now();
    allocationsAtBegin_ = AllocationCount();
}

void FrameStats::End(GameState state, bool loadedScene) {
    const uint64_t made = AllocationCount() - allocationsAtBegin_;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallAtBegin_).count();
    const auto index = static_cast<size_t>(state);
    // A frame begun in Play and ended in EndFight goes to changes_. The bound is checked before
    // the lookup, so an index past the array lands in outside_.
    Tally& tally = state != began_ ? changes_ : index < kStates ? states_[index] : outside_;
    ++tally.frames;
    tally.allocations += made;
    // Frames that changed the state compete here too, under the state they ended in; of two
    // equally slow frames the earlier one stays.
    if (!loadedScene && seconds > worstSeconds_) {
        worstSeconds_ = seconds;
        worstState_ = state;
    }
}

const FrameStats::Tally& FrameStats::In(GameState state) const {
    const auto index = static_cast<size_t>(state);
    return index < kStates ? states_[index] : outside_;
}

std::string FrameStats::Describe() const {
    // Three significant digits, whole numbers from 100 up: "0", "0.2", "15.8", "1207".
    const auto perFrame = [](const Tally& t) {
        // Divides by the frame count, so callers pass only tallies with frames above 0: 158
        // allocations in 10 frames give "15.8".
        const double v = static_cast<double>(t.allocations) / static_cast<double>(t.frames);
        return v >= 100.0 ? fmt::format("{:.0f}", v) : fmt::format("{:.3g}", v);
    };
    std::string text = "allocations per frame: ";
    if (!CountingAllocations()) {
        text += "not counted in this program";
    } else {
        const char* separator = "";
        const auto add = [&](GameState state) {
            const Tally& t = In(state);
            if (t.frames == 0) return;
            text += fmt::format("{}{} {}", separator, ToString(state), perFrame(t));
            separator = ", ";
        };
        // The run's own frames first: those are the ones that must not allocate.
        add(GameState::Play);
        add(GameState::Fighting);
        for (size_t i = 0; i < kStates; ++i)
            if (const auto state = static_cast<GameState>(i); state != GameState::Play && state != GameState::Fighting)
                add(state);
        if (changes_.frames > 0) text += fmt::format("{}state changes {}", separator, perFrame(changes_));
    }
    text += fmt::format("; worst frame {:.1f} ms ({})", worstSeconds_ * 1000.0, ToString(worstState_));
    return text;
}

}  // namespace ovorun::app
