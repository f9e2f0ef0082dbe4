// Cost of one Play frame of the whole game as it is played: the gameplay scene
// with the laid-out level, the runner with its collider picking up DNA and coins
// and passing gates, the events, effects and despawns they cause, the bot
// steering through the player's inputs and the trace listening (no file), with
// the heap allocations each Play frame makes (the target is none). Frames
// outside Play (the fight, the next level's start) run untimed between
// measured ones; the allocations are the app's own count for Play frames.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include <unistd.h>

#include "app/AllocationCounter.h"
#include "app/GameSession.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "game/core/GameState.h"
#include "game/flow/GameController.h"

namespace {

using ovorun::GameController;
using ovorun::GameState;

engine::EngineConfig Config(const std::filesystem::path& dataDir) {
    engine::EngineConfig config;
    config.seed = 1;
    config.dataDir = dataDir;  // the game manager's save goes here, not to the player's folder
    return config;
}

struct Game {
    Game()
        : dataDir(std::filesystem::temp_directory_path() /
                  ("ovorun-bench-gameplay-" + std::to_string(getpid()))),
          engine(Config(dataDir)),
          session(engine, {.bot = true}) {
        engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    }
    ~Game() {
        engine.Quit();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }

    void Frame() {
        session.BeforeFrame();
        engine.TickHeadless();
        session.AfterFrame();
    }
    // Plays on until the game is in `wanted`; false when it never gets there.
    bool Until(GameState wanted) {
        for (int i = 0; i < 60 * 120 && GameController::CurrentState != wanted; ++i) Frame();
        return GameController::CurrentState == wanted;
    }
    // The state is class-wide and a previous repetition's game left "Play" behind: the level
    // starts (PrePlay) before the runner runs.
    bool ToFirstPlay() { return Until(GameState::PrePlay) && Until(GameState::Play); }

    std::filesystem::path dataDir;
    engine::Engine engine;
    ovorun::app::GameSession session;
};

void BM_GameplayPlayFrame(benchmark::State& state) {
    if (!ovorun::app::CountingAllocations()) {
        state.SkipWithError("this program does not count its allocations");
        return;
    }
    Game game;
    if (!game.ToFirstPlay()) {
        state.SkipWithError("the runner never played");
        return;
    }
    const ovorun::app::FrameStats::Tally before = game.session.frameStats().In(GameState::Play);
    for (auto _ : state) {
        game.Frame();
        if (GameController::CurrentState != GameState::Play) {
            state.PauseTiming();
            const bool again = game.Until(GameState::Play);
            state.ResumeTiming();
            if (!again) {
                state.SkipWithError("the runner never played again");
                return;
            }
        }
    }
    const ovorun::app::FrameStats::Tally& after = game.session.frameStats().In(GameState::Play);
    state.SetLabel("target 0 allocs/frame");
    state.counters["play_frames"] = static_cast<double>(after.frames - before.frames);
    state.counters["allocs_per_frame"] =
        static_cast<double>(after.allocations - before.allocations) /
        static_cast<double>(std::max<int64_t>(after.frames - before.frames, 1));
}

}  // namespace

BENCHMARK(BM_GameplayPlayFrame)->Repetitions(9)->ReportAggregatesOnly(true);
