// The worst frame of the whole game, played headless by the autoplayer, while
// another program writes to the same disk with synced writes: saves must never
// make a frame wait on the disk (target: worst frame <= 5 ms). Frames that load
// a scene are left out; every other frame counts, level layout included.
// First argument 0: the game's own saves (pause, purchases, level ends, the
// start screen's checkpoint); 1: a save of the document after every frame
// besides, far more than the game makes, so the writer is never idle and saves
// coalesce. Second argument: 1 with the other program writing, 0 on a quiet disk
// for comparison. Besides the worst frame of all, the worst of the frames that
// saved, and the game state of the worst frame, since a frame of game logic can
// be the worst for reasons of its own.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/GameSession.h"
#include "bench/DiskLoad.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/SceneManager.h"
#include "game/core/CoreServices.h"
#include "game/core/Database.h"
#include "game/core/GameState.h"
#include "game/flow/GameController.h"

namespace {

using Clock = std::chrono::steady_clock;

struct SaveCounter : ovorun::SaveObserver {
    int64_t saves = 0;
    void OnSaved(std::string_view) override { ++saves; }
};

void BM_WorstFrameWhileTheDiskIsBusy(benchmark::State& state) {
    constexpr int kLevels = 2;
    const bool savePerFrame = state.range(0) == 1;
    const bool diskBusy = state.range(1) == 1;
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    std::string pattern = (std::filesystem::temp_directory_path() / "ovorun-bench-saves-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        state.SkipWithError("cannot create a temp folder");
        return;
    }
    const std::filesystem::path folder = pattern;
    std::optional<benchsupport::DiskLoad> load;
    if (diskBusy) load.emplace(folder);
    if (load && !load->running()) {
        state.SkipWithError("cannot start the disk load");
        return;
    }
    double worst = 0.0, worstSaving = 0.0;
    ovorun::GameState worstState = ovorun::GameState::None;
    std::vector<double> frameTimes;
    int64_t saves = 0;
    uint64_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        engine::EngineConfig config;
        config.seed = seed++;
        config.dataDir = folder / ("data-" + std::to_string(seed));
        auto e = std::make_unique<engine::Engine>(config);
        SaveCounter counter;
        e->Observe<ovorun::SaveObserver>(&counter);
        auto scenesLoaded = std::make_shared<int64_t>(0);
        e->scenes().OnSceneLoaded([scenesLoaded](engine::Scene&) { ++*scenesLoaded; });
        ovorun::app::GameSession session(*e, {.bot = true});
        state.ResumeTiming();
        while (session.results().size() < kLevels) {
            const int64_t loadsBefore = *scenesLoaded;
            const int64_t savesBefore = counter.saves;
            const ovorun::GameState stateBefore = ovorun::GameController::CurrentState;
            const auto start = Clock::now();
            session.BeforeFrame();
            e->TickHeadless();
            session.AfterFrame();
            if (savePerFrame) ovorun::Database::SaveData();
            const double frame = std::chrono::duration<double>(Clock::now() - start).count();
            if (*scenesLoaded != loadsBefore) continue;
            frameTimes.push_back(frame);
            if (frame > worst) {
                worst = frame;
                worstState = stateBefore;
            }
            if (counter.saves != savesBefore) worstSaving = std::max(worstSaving, frame);
        }
        state.PauseTiming();
        e->StopObserving<ovorun::SaveObserver>(&counter);
        saves += counter.saves;
        e.reset();  // the store commits its last save and closes
        state.ResumeTiming();
    }
    std::sort(frameTimes.begin(), frameTimes.end());
    state.SetLabel(std::string(savePerFrame ? "a save every frame" : "the game's own saves") +
                   (diskBusy ? ", disk under synced writes" : ", quiet disk") + "; target: worst frame <= 5 ms; worst in " +
                   std::string(ovorun::ToString(worstState)));
    state.counters["worst_frame_ms"] = worst * 1e3;
    state.counters["worst_saving_frame_ms"] = worstSaving * 1e3;
    state.counters["p99_frame_ms"] = frameTimes.empty() ? 0.0 : frameTimes[frameTimes.size() * 99 / 100] * 1e3;
    state.counters["frames"] = static_cast<double>(frameTimes.size());
    state.counters["saves"] = static_cast<double>(saves);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_WorstFrameWhileTheDiskIsBusy)
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
