// Cost of laying out one level (SpawnManager::Init) on warm pools: the stand-in
// scene of the spawn tests (19 road blocks, every level pool), a cycle of
// levels and seeds laid out once beforehand so every pool holds what the cycle
// needs. Emptying the pools between layouts is not timed. The target is under
// 1 ms; `new_objects` must stay 0 (warm pools build nothing).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/object/Scene.h"
#include "engine/object/SceneManager.h"
#include "tests/game/level/spawn/LevelScene.h"

namespace {

// Every kind of level: the first, ordinary ones, milestones, and the late ones with "Tier 4".
const std::vector<std::pair<int, uint64_t>> kCycle = {
    {1, 1}, {2, 2}, {3, 3}, {5, 4}, {6, 5}, {7, 6}, {8, 7}, {10, 8}, {16, 9}, {25, 10}, {30, 11}, {40, 12},
};

engine::EngineConfig Config(const std::filesystem::path& dataDir) {
    engine::EngineConfig config;
    config.dataDir = dataDir;  // the game manager's save goes here, not to the player's folder
    return config;
}

int ObjectCount() {
    int n = 0;
    for (engine::Scene* s : engine::Engine::Current().scenes().LoadedScenes()) n += s->objectCount();
    return n;
}

struct Road {
    Road()
        : dataDir(std::filesystem::temp_directory_path() /
                  ("ovorun-bench-spawn-" + std::to_string(getpid()))),
          engine(Config(dataDir)) {
        scene = std::make_unique<leveltest::LevelScene>();
        engine.RunFrames(1);
        for (size_t i = 0; i < kCycle.size(); ++i) Prepare(i);
        engine.RunFrames(1);
    }
    ~Road() {
        scene.reset();
        engine.Quit();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }

    // Empties the last level and sets up entry i of the cycle.
    void Prepare(size_t i) {
        const auto& [level, seed] = kCycle[i % kCycle.size()];
        scene->spawn->ClearPool();
        scene->despawns.clear();
        scene->SetLevel(level);
        engine::Random::Global().InitState(seed);
        scene->spawn->Init();
    }

    std::filesystem::path dataDir;
    engine::Engine engine;
    std::unique_ptr<leveltest::LevelScene> scene;
};

void BM_SpawnInitWarmPools(benchmark::State& state) {
    Road road;
    const int before = ObjectCount();
    size_t i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto& [level, seed] = kCycle[i++ % kCycle.size()];
        road.scene->spawn->ClearPool();
        road.scene->despawns.clear();
        road.scene->SetLevel(level);
        engine::Random::Global().InitState(seed);
        state.ResumeTiming();
        road.scene->spawn->Init();
    }
    state.counters["new_objects"] = static_cast<double>(ObjectCount() - before);
}

}  // namespace

BENCHMARK(BM_SpawnInitWarmPools)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
