// The game in a window at the phone's 720 x 1280: start-up to the first frame
// (window, renderer, start scene and the loading panel, target under 1 s),
// rendered frames per second of the real run with the autoplayer steering and
// the play screen drawn over it (target 60 on Mesa's software renderer), and the peak resident memory of the process
// afterwards (target under 150 MB). Renders offscreen when there is no display,
// so it runs under Xvfb or without one.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/GameSession.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/RenderModule.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/services/DisplaySettings.h"
#include "game/flow/GameController.h"

namespace {

// Peak resident set of this process, MB.
double PeakResidentMb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            double kb = 0.0;
            status >> kb;
            return kb / 1024.0;
        }
        status.ignore(256, '\n');
    }
    return 0.0;
}

struct WindowGame {
    std::unique_ptr<engine::SdlWindow> window;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<ovorun::app::GameSession> session;

    bool Open() {
        engine::WindowOptions options;
        options.offscreen = !std::getenv("DISPLAY");
        options.vsync = false;
        window = engine::SdlWindow::Open(options);
        if (!window) return false;
        engine::EngineConfig config;
        config.seed = 3;
        config.dataDir = std::filesystem::temp_directory_path() / "ovorun-bench-window";
        std::filesystem::remove_all(*config.dataDir);
        engine = std::make_unique<engine::Engine>(config);
        engine->Provide<engine::DisplaySettings>(window.get());
        engine->AddModule(
            std::make_unique<engine::RenderModule>(*engine, engine::GlRenderBackend::Create(*window)));
        session = std::make_unique<ovorun::app::GameSession>(*engine, ovorun::app::SessionOptions{.bot = true});
        return true;
    }
    void Frame() {
        session->BeforeFrame();
        engine->TickHeadless();
        session->AfterFrame();
        window->Finish();
        window->Swap();
    }
    ~WindowGame() {
        session.reset();
        engine.reset();
        window.reset();
    }
};

void BM_StartupToFirstFrame(benchmark::State& state) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    for (auto _ : state) {
        WindowGame game;
        if (!game.Open()) {
            state.SkipWithError("no window");
            return;
        }
        game.Frame();  // the first picture: the loading panel over the start scene
    }
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_RenderedRunFrame(benchmark::State& state) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    WindowGame game;
    if (!game.Open()) {
        state.SkipWithError("no window");
        return;
    }
    // Into the run, with the road ahead laid out.
    for (int f = 0; f < 600 && ovorun::GameController::CurrentState != ovorun::GameState::Play; ++f) game.Frame();
    for (int f = 0; f < 120; ++f) game.Frame();
    if (ovorun::GameController::CurrentState != ovorun::GameState::Play) {
        state.SkipWithError("the run never reached Play");
        return;
    }
    for (auto _ : state) game.Frame();
    const auto& backend = static_cast<const engine::GlRenderBackend&>(game.engine->GetModule<engine::RenderModule>()->backend());
    state.counters["ui_draw_calls"] = backend.stats().uiDrawCalls;
    state.counters["ui_vertices"] = backend.stats().uiVertices;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["peak_rss_mb"] = PeakResidentMb();
}
BENCHMARK(BM_RenderedRunFrame)->Unit(benchmark::kMillisecond)->Iterations(600)->UseRealTime();

}  // namespace
