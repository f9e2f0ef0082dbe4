// Cost of one Play frame of the whole gameplay scene: the engine frame with the laid-out level
// (gates, DNA rows, coins, the tier obstacles moving), the clouds, the environment, the runner
// running and steering, with the heap allocations each frame makes (the target is none). The
// runner's capsule is switched off so no trap ends the run; near the endpoint it is put back to
// the second block, so every measured frame is a Play frame.

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/object/FindObjects.h"
#include "engine/object/SceneManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/content/GameplayScene.h"
#include "game/flow/GameController.h"
#include "game/core/GameState.h"
#include "game/player/PlayerController.h"

namespace {

using ovorun::GameplayRoad;

engine::EngineConfig Config(const std::filesystem::path& dataDir) {
    engine::EngineConfig config;
    config.dataDir = dataDir;  // the game manager's save goes here, not to the player's folder
    return config;
}

struct Level {
    Level()
        : dataDir(std::filesystem::temp_directory_path() /
                  ("ovorun-bench-gameplay-" + std::to_string(getpid()))),
          engine(Config(dataDir)) {
        engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
        engine.AddModule(std::make_unique<engine::PhysicsWorld>());
        engine::Input::Install(engine);
        ovorun::BuildGameplayScene(engine.scenes().GetActiveScene());
        engine.RunFrames(2);  // every Start; the controller enters PrePlay and lays the level out
        player = engine::FindObjectOfType<ovorun::PlayerController>();
        if (engine::Collider* capsule = player->GetComponent<engine::Collider>()) capsule->SetEnabled(false);
        wrapper = player->playerWrapper.get();
        ovorun::GameController::Instance()->Play();
        engine::Input::Current()->SetAxisValue("Horizontal", 0.3f);
        engine.RunFrames(120);  // every buffer grown
    }
    ~Level() {
        engine.Quit();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }

    void Loop() {
        const engine::Vector3 p = wrapper->position();
        if (p.z > GameplayRoad::Block(static_cast<float>(GameplayRoad::kOffControllerBlock) - 1.0f).z)
            wrapper->SetPosition({p.x, p.y, GameplayRoad::Block(1.0f).z});
    }

    std::filesystem::path dataDir;
    engine::Engine engine;
    ovorun::PlayerController* player = nullptr;
    engine::Transform* wrapper = nullptr;
};

void BM_GameplayPlayFrame(benchmark::State& state) {
    Level level;
    if (ovorun::GameController::CurrentState != ovorun::GameState::Play || !level.wrapper) {
        state.SkipWithError("the runner is not playing");
        return;
    }
    const uint64_t before = benchsupport::Allocations();
    for (auto _ : state) {
        level.engine.TickHeadless();
        level.Loop();
    }
    const uint64_t made = benchsupport::Allocations() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
    if (ovorun::GameController::CurrentState != ovorun::GameState::Play)
        state.SkipWithError("the run left Play");
}

}  // namespace

BENCHMARK(BM_GameplayPlayFrame)->Repetitions(9)->ReportAggregatesOnly(true);
