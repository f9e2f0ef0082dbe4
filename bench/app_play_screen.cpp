// The interface's share of a Play frame in the real game: the play screen's
// own update, the widgets' late updates, the running tweens (the coin
// count-up and the hit-point bars) and the UI module's layout and draw-list
// build, while the coin counter and both bars change every frame. The game is
// started and played by the autoplayer up to Play first, so the screen is the
// real one with every element of its template. Counters: heap allocations per
// frame (target 0), UI draw calls per frame and items on screen. A second
// benchmark times whole headless Play frames with the interface in them.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "app/GameSession.h"
#include "bench/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIModule.h"
#include "game/core/Wallet.h"
#include "game/flow/GameController.h"
#include "game/screens/PlayScreen.h"

namespace {

struct PlayingGame {
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<ovorun::app::GameSession> session;

    // Plays until the run is on the road; false when it never got there.
    bool Start() {
        engine::Log::SetMinimumLevel(engine::LogLevel::Error);
        engine::EngineConfig config;
        config.seed = 3;
        config.dataDir = std::filesystem::temp_directory_path() / "ovorun-bench-play-screen";
        std::filesystem::remove_all(*config.dataDir);
        engine = std::make_unique<engine::Engine>(config);
        session = std::make_unique<ovorun::app::GameSession>(*engine, ovorun::app::SessionOptions{.bot = true});
        // The state is class-wide: the last engine's run may still read Play until this one's controller wakes.
        const auto playing = [] {
            return ovorun::GameController::CurrentState == ovorun::GameState::Play && ovorun::PlayScreen::Instance;
        };
        for (int f = 0; f < 60 * 60 && !playing(); ++f) Frame();
        for (int f = 0; f < 60; ++f) Frame();  // past the level label's fade
        return playing();
    }
    void Frame() {
        session->BeforeFrame();
        engine->TickHeadless();
        session->AfterFrame();
    }
};

void BM_PlayScreenUiFrame(benchmark::State& state) {
    PlayingGame game;
    if (!game.Start()) {
        state.SkipWithError("the run never reached Play");
        return;
    }
    ovorun::PlayScreen& screen = *ovorun::PlayScreen::Instance.get();
    engine::UIModule& ui = *engine::UIModule::Current();
    std::vector<engine::Selectable*> controls = screen.GetComponentsInChildren<engine::Selectable>(true);
    const float dt = game.engine->config().headlessFrameTime;
    int frame = 0;
    uint64_t allocations = 0;
    for (auto _ : state) {
        ++frame;
        const uint64_t before = benchsupport::Allocations();
        // What the run changes every frame: a coin and both bars.
        ovorun::Wallet::AddMoney(1, ovorun::SaveNow::No);
        screen.UpdateCoinToUIInstant();
        screen.UpdatePlayerHp(30 - frame % 30);
        screen.UpdateEnemyHp(frame % 30);
        screen.Update();
        game.engine->tweens().Update(dt, dt);
        for (engine::Selectable* c : controls)
            if (c->isActiveAndEnabled()) c->LateUpdate();
        ui.Rebuild();
        allocations += benchsupport::Allocations() - before;
        benchmark::DoNotOptimize(ui.drawList().vertices.data());
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["ui_draw_calls"] = ui.drawCalls();
    state.counters["ui_items"] = static_cast<double>(ui.drawList().items.size());
    state.counters["ui_vertices"] = static_cast<double>(ui.drawList().vertices.size());
}
BENCHMARK(BM_PlayScreenUiFrame)->Unit(benchmark::kMicrosecond);

void BM_HeadlessPlayFrame(benchmark::State& state) {
    PlayingGame game;
    if (!game.Start()) {
        state.SkipWithError("the run never reached Play");
        return;
    }
    uint64_t allocations = 0;
    for (auto _ : state) {
        // A fresh run once this one has left the road, so every frame measured is a Play frame.
        if (ovorun::GameController::CurrentState != ovorun::GameState::Play) {
            state.PauseTiming();
            game = PlayingGame();
            if (!game.Start()) {
                state.SkipWithError("the run never reached Play");
                return;
            }
            state.ResumeTiming();
        }
        const uint64_t before = benchsupport::Allocations();
        game.Frame();
        allocations += benchsupport::Allocations() - before;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HeadlessPlayFrame)->Unit(benchmark::kMicrosecond)->Iterations(1500);

}  // namespace
