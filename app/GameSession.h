#pragma once
// One game as the app runs it, headless or in a window: the engine's game
// modules, the scenes, the stand-in screens, the trace, the autoplayer, and a
// record of each level played (result, coins, power, frames, wall time). The
// caller ticks the engine; the session is told before and after each frame.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/FrameStats.h"
#include "game/core/GameState.h"

namespace engine {
class Engine;
}

namespace ovorun::app {

class Trace;

struct LevelResult {
    int level = 0;
    std::string result;  // "Win", "GameOver" or "Stuck"
    int coins = 0;       // coins picked up on the road
    int money = 0;       // change of the player's money over the level
    int reward = 0;      // the bonus block the boss landed on (0 when it did not)
    float power = 0.0f;  // the creature's power at the end of the fight
    int64_t frames = 0;
    double wallSeconds = 0.0;
};

struct SessionOptions {
    bool bot = false;
    AutoPlayerGoal goal{};
    std::FILE* trace = nullptr;  // not owned
    // The calendar starts at 2026-01-01 00:00 UTC and runs with game time, so a seed replays exactly.
    bool simulatedClock = true;
    // A level that has not ended after this many frames is recorded as stuck and reloaded.
    int64_t maxLevelFrames = 60 * 300;
    // Every ad format's fill rate, over the ad network's settings file (--ad-fill).
    std::optional<float> adFill = std::nullopt;
};

class GameSession {
public:
    // Installs the game's modules on `engine` and loads the start scene, then the gameplay scene.
    GameSession(engine::Engine& engine, const SessionOptions& options);
    ~GameSession();

    void BeforeFrame();
    void AfterFrame();

    const std::vector<LevelResult>& results() const { return results_; }
    int wins() const;
    Trace& trace() const { return *trace_; }
    // Allocations and wall time of the frames played so far, by state.
    const FrameStats& frameStats() const { return frameStats_; }
    // Null without --bot.
    AutoPlayer* bot() { return bot_ ? &*bot_ : nullptr; }

    // "level 3: Win, coins 12, reward 500, power 48, 2400 frames, 0.31 s"
    static std::string Describe(const LevelResult& r);

private:
    // The session's own part of the frame: results, stuck levels.
    void EndFrame(GameState state);
    void Finish(const char* result);

    engine::Engine& engine_;
    SessionOptions options_;
    Trace* trace_ = nullptr;
    std::optional<AutoPlayer> bot_;
    GameState seen_ = GameState::None;
    bool inLevel_ = false;
    LevelResult current_;
    int moneyAtStart_ = 0;
    int64_t levelStartFrame_ = 0;
    std::chrono::steady_clock::time_point levelStartWall_;
    std::vector<LevelResult> results_;
    FrameStats frameStats_;
    // Scenes loaded so far; shared with the scene manager's callback, which may outlive the session.
    std::shared_ptr<int64_t> scenesLoaded_ = std::make_shared<int64_t>(0);
    int64_t scenesLoadedAtBegin_ = 0;
};

}  // namespace ovorun::app
