// Cost of one Play frame of the runner on a road: the whole engine frame (input,
// physics with the runner's kinematic body among the road's triggers, the
// runner's steering and lean, its animators), with the heap allocations each
// frame makes (the target is none). The stick is held, so the steering runs in
// full every frame; the pickups lie in the other lane, so nothing is collected.

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <system_error>

#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/math/Math.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/content/PlayerTemplate.h"
#include "game/content/Tuning.h"
#include "game/flow/GameController.h"
#include "game/core/GameState.h"
#include "game/player/DNA.h"
#include "game/player/PlayerController.h"


namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kRoadLength = 1000.0f;
constexpr float kPickupGap = 10.0f;
constexpr float kOtherLane = -4.0f;

engine::EngineConfig Config(const std::filesystem::path& dataDir) {
    engine::EngineConfig config;
    config.dataDir = dataDir;  // the game manager's save goes here, not to the player's folder
    return config;
}

void Box(const char* tag, const Vector3& at, const Vector3& size, bool trigger) {
    GameObject& go = GameObject::Create(tag);
    go.SetTag(tag);
    go.transform().SetPosition(at);
    go.AddComponent<engine::BoxCollider>(size).SetIsTrigger(trigger);
}

struct Road {
    Road()
        : dataDir(std::filesystem::temp_directory_path() /
                  ("ovorun-bench-runner-" + std::to_string(getpid()))),
          engine(Config(dataDir)) {
        engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
        engine.AddModule(std::make_unique<engine::PhysicsWorld>());
        engine::Input::Install(engine);

        Box("Road", {0.0f, -0.55f, kRoadLength / 2.0f}, {16.0f, 1.0f, kRoadLength + 40.0f}, false);
        for (float z = kPickupGap; z < kRoadLength; z += kPickupGap) {
            GameObject& dna = GameObject::Create("DNA");
            dna.SetTag("Item");
            dna.transform().SetPosition({kOtherLane, 1.0f, z});
            dna.AddComponent<ovorun::DNA>().type = ovorun::CharacterType::Giant;
            dna.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
            Box("Coin", {kOtherLane, 1.0f, z + kPickupGap / 2.0f}, Vector3(0.6f), true);
        }

        GameObject& root = engine::Instantiate(ovorun::PlayerTemplate(ovorun::Tuning{}));
        wrapper = &root.transform();
        player = root.GetComponentInChildren<ovorun::PlayerController>();
        // After the runner, so the runner is listening when the controller announces PrePlay.
        GameObject::Create("GameController").AddComponent<ovorun::GameController>();
        engine.RunFrames(2);  // every Start; the controller enters PrePlay
        ovorun::GameController::Instance()->Play();
        engine::Input::Current()->SetAxisValue("Horizontal", 0.5f);
        engine.RunFrames(120);  // into the lane, and every buffer grown
    }
    ~Road() {
        engine.Quit();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }

    // Back to the start of the road before its end; a teleport of the kinematic body.
    void Loop() {
        const Vector3 p = wrapper->position();
        if (p.z > kRoadLength - 20.0f) wrapper->SetPosition({p.x, p.y, 0.0f});
    }

    std::filesystem::path dataDir;
    engine::Engine engine;
    engine::Transform* wrapper = nullptr;
    ovorun::PlayerController* player = nullptr;
};

void BM_RunnerPlayFrame(benchmark::State& state) {
    Road road;
    if (ovorun::GameController::CurrentState != ovorun::GameState::Play) {
        state.SkipWithError("the runner is not playing");
        return;
    }
    const uint64_t before = benchsupport::Allocations();
    for (auto _ : state) {
        road.engine.TickHeadless();
        road.Loop();
    }
    const uint64_t made = benchsupport::Allocations() - before;
    state.SetLabel("target 0 allocs/frame");
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
    // The frame measured is the steering one, in its own lane.
    if (road.player->transform().localPosition().x <= 0.0f || !road.player->listDnaCollected.empty())
        state.SkipWithError("the runner left its lane");
}

}  // namespace

BENCHMARK(BM_RunnerPlayFrame)->Repetitions(9)->ReportAggregatesOnly(true);
