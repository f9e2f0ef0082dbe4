#pragma once
// What the frames of a run cost, by game state: heap allocations (as the
// program counts them, app/AllocationCounter.h) and wall time. The session
// opens a frame before the bot's input and closes it after its own
// bookkeeping, so a frame is everything the game and the app do for it.
// A frame counts for the state it ran in; one that changed the state counts
// for neither, and one that loaded a scene is left out of the worst frame.

#include <array>
#include <chrono>
#include <cstdint>
#include <string>

#include "game/core/GameState.h"

namespace ovorun::app {

class FrameStats {
public:
    void Begin(GameState state);
    void End(GameState state, bool loadedScene);

    struct Tally {
        int64_t frames = 0;
        uint64_t allocations = 0;
    };
    const Tally& In(GameState state) const;
    // Frames that changed the state.
    const Tally& changes() const { return changes_; }
    double worstSeconds() const { return worstSeconds_; }
    GameState worstState() const { return worstState_; }

    // "allocations per frame: Play 0, Fighting 0, EndFight 0.2, ...; worst frame 1.9 ms (Win)";
    // states with no frames are left out, frames that changed the state come last.
    std::string Describe() const;

private:
    static constexpr size_t kStates = static_cast<size_t>(GameState::Transition) + 1;

    std::array<Tally, kStates> states_{};
    Tally changes_;
    Tally outside_;  // a state outside the enum, which never happens
    GameState began_ = GameState::None;
    uint64_t allocationsAtBegin_ = 0;
    std::chrono::steady_clock::time_point wallAtBegin_;
    double worstSeconds_ = 0.0;
    GameState worstState_ = GameState::None;
};

}  // namespace ovorun::app
