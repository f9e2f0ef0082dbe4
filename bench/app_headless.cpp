// How fast the whole game runs headless, with the null backends and the fixed
// 1/60 s frame. BM_HeadlessLevel: one iteration is a fresh game's first level
// played by the autoplayer, start-up included (start scene, the first build of
// the gameplay scene, the interface's first glyphs, road, fight, kick, landing,
// reload). BM_HeadlessNextLevel: one iteration is one more level of a game
// that has played its first one untimed, as a long headless run plays them.
// Counters: the simulated seconds per wall second ("x_real_time"; the target of
// at least 1000 is a level's, beside the second) and frames per wall second.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "app/GameSession.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace {

void BM_HeadlessLevel(benchmark::State& state) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "ovorun-bench-headless";
    double simulated = 0.0, wall = 0.0;
    int64_t frames = 0;
    uint64_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dir);
        engine::EngineConfig config;
        config.seed = seed++;
        config.dataDir = dir;
        auto e = std::make_unique<engine::Engine>(config);
        ovorun::app::GameSession session(*e, {.bot = true});
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        int64_t n = 0;
        while (session.results().empty()) {
            session.BeforeFrame();
            e->TickHeadless();
            session.AfterFrame();
            ++n;
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        frames += n;
        simulated += static_cast<double>(n) * e->config().headlessFrameTime;
        state.PauseTiming();
        e.reset();
        state.ResumeTiming();
    }
    state.counters["x_real_time"] = simulated / wall;
    state.counters["frames_per_s"] = static_cast<double>(frames) / wall;
    state.SetLabel("first level, start-up included");
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_HeadlessLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_HeadlessNextLevel(benchmark::State& state) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "ovorun-bench-headless-next";
    std::filesystem::remove_all(dir);
    engine::EngineConfig config;
    config.seed = 1;
    config.dataDir = dir;
    auto e = std::make_unique<engine::Engine>(config);
    ovorun::app::GameSession session(*e, {.bot = true});
    const auto playLevel = [&] {
        const size_t played = session.results().size();
        int64_t n = 0;
        while (session.results().size() == played) {
            session.BeforeFrame();
            e->TickHeadless();
            session.AfterFrame();
            ++n;
        }
        return n;
    };
    playLevel();
    double simulated = 0.0, wall = 0.0;
    int64_t frames = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const int64_t n = playLevel();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        frames += n;
        simulated += static_cast<double>(n) * e->config().headlessFrameTime;
    }
    state.counters["x_real_time"] = simulated / wall;
    state.counters["frames_per_s"] = static_cast<double>(frames) / wall;
    state.SetLabel("target >= 1000x");
    e.reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_HeadlessNextLevel)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
