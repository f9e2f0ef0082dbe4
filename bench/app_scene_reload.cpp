// Cost of the gameplay scene's reload between levels, on the real path: the
// app's game session with the autoplayer plays level after level, and each
// iteration is the one frame in which the reloaded scene comes in (the old
// scene goes, the new one is built, woken and started, and has its first
// update). Only the engine's frame is timed, not the autoplayer's part.
// The first build, behind the loading panel, is not a reload and not measured.
// Counters: milliseconds and heap allocations per reload (targets: at most
// 1 ms, allocation-light), and the frame just before it for comparison.

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include <unistd.h>

#include "app/GameSession.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/Scene.h"
#include "engine/object/SceneManager.h"

namespace {

struct Frame {
    double seconds = 0.0;
    uint64_t allocations = 0;
};

struct Game {
    Game()
        : dataDir(std::filesystem::temp_directory_path() / ("ovorun-bench-reload-" + std::to_string(getpid()))),
          engine(Config(dataDir)),
          session(engine, {.bot = true}) {}
    ~Game() {
        engine.Quit();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }

    static engine::EngineConfig Config(const std::filesystem::path& dir) {
        engine::Log::SetMinimumLevel(engine::LogLevel::Error);
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
        engine::EngineConfig config;
        config.seed = 1;
        config.dataDir = dir;
        return config;
    }

    // One engine frame between the session's own steps; only the engine's part is counted.
    Frame Tick() {
        session.BeforeFrame();
        const uint64_t allocations = benchsupport::Allocations();
        const auto start = std::chrono::steady_clock::now();
        engine.TickHeadless();
        const auto end = std::chrono::steady_clock::now();
        Frame frame{std::chrono::duration<double>(end - start).count(), benchsupport::Allocations() - allocations};
        session.AfterFrame();
        return frame;
    }

    // Plays on until a frame brings in a fresh gameplay scene; returns that frame and the one before.
    std::pair<Frame, Frame> PlayToReload() {
        Frame previous;
        for (;;) {
            const engine::Scene* before = &engine.scenes().GetActiveScene();
            const Frame frame = Tick();
            if (&engine.scenes().GetActiveScene() != before) return {frame, previous};
            previous = frame;
        }
    }

    std::filesystem::path dataDir;
    engine::Engine engine;
    ovorun::app::GameSession session;
};

void BM_SceneReload(benchmark::State& state) {
    Game game;
    game.PlayToReload();  // the first build of the gameplay scene, behind the loading panel
    double seconds = 0.0, before = 0.0;
    uint64_t allocations = 0;
    for (auto _ : state) {
        const auto [reload, previous] = game.PlayToReload();
        state.SetIterationTime(reload.seconds);
        seconds += reload.seconds;
        before += previous.seconds;
        allocations += reload.allocations;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["reload_ms"] = seconds * 1e3 / n;
    state.counters["allocs_per_reload"] = static_cast<double>(allocations) / n;
    state.counters["frame_before_ms"] = before * 1e3 / n;
    state.SetLabel("target <= 1 ms, allocation-light");
}
BENCHMARK(BM_SceneReload)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
