// The game in a window at the phone's 720 x 1280: start-up to the first frame
// (window, renderer, start scene and the loading panel, target under 1 s),
// rendered frames per second of the real run with the autoplayer steering and
// the play screen drawn over it (target 60 on Mesa's software renderer), and the peak resident memory of the process
// afterwards (target under 150 MB). Renders offscreen when there is no display,
// so it runs under Xvfb or without one.
// A whole level is also played, start to the end of the boss fight, timing
// every frame swap to swap: the medians of the Play and the Fighting frames
// (target 16.7 ms each on llvmpipe, LP_NUM_THREADS=2, shadows and fog drawn),
// the scene's draw calls per frame in each and the peak resident memory. OVORUN_BENCH_GAME_PNG=<prefix> saves one frame of each as
// <prefix>-play.png and <prefix>-fighting.png (the same frames every run). The level is
// played in each graphics mode: full and half resolution, with and without edge smoothing.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/StartupTimes.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/RenderModule.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/services/DisplaySettings.h"
#include "game/core/EventGlobalManager.h"
#include "game/core/GameManager.h"
#include "game/flow/GameController.h"

namespace {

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
    // `png`, when given, receives the frame before it is shown.
    void Frame(const std::string* png = nullptr) {
        session->BeforeFrame();
        engine->TickHeadless();
        session->AfterFrame();
        window->Finish();
        if (png) window->SavePng(*png);
        window->Swap();
    }
    const engine::GlRenderBackend& backend() const {
        return static_cast<const engine::GlRenderBackend&>(engine->GetModule<engine::RenderModule>()->backend());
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
    // Past the start-up app-open ad (the bot closes it) or the loading panel's wait for one.
    for (int f = 0; f < 2400 && ovorun::GameController::CurrentState != ovorun::GameState::Play; ++f) game.Frame();
    for (int f = 0; f < 120; ++f) game.Frame();
    if (ovorun::GameController::CurrentState != ovorun::GameState::Play) {
        const std::string why = fmt::format("the run never reached Play (it stands in {})",
                                            ovorun::ToString(ovorun::GameController::CurrentState));
        state.SkipWithError(why.c_str());
        return;
    }
    for (auto _ : state) game.Frame();
    const auto& backend = static_cast<const engine::GlRenderBackend&>(game.engine->GetModule<engine::RenderModule>()->backend());
    state.counters["ui_draw_calls"] = backend.stats().uiDrawCalls;
    state.counters["ui_vertices"] = backend.stats().uiVertices;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["peak_rss_mb"] = ovorun::app::StartupTimes::PeakResidentMb();
}
// One repetition: a second game in this process has stayed in PrePlay here (some state outlives the
// first session; a player's process runs one), and 600 frames are already a steady median.
BENCHMARK(BM_RenderedRunFrame)->Unit(benchmark::kMillisecond)->Iterations(600)->Repetitions(1)->UseRealTime();

// The frames of one game state over a level: their times and the scene's draw calls.
struct StateFrames {
    std::vector<double> ms;
    double drawCalls = 0.0;
    double triangles = 0.0;
    double uiDrawCalls = 0.0;

    void Add(double frameMs, const engine::RenderStats& stats) {
        ms.push_back(frameMs);
        drawCalls += stats.drawCalls;
        triangles += static_cast<double>(stats.triangles);
        uiDrawCalls += stats.uiDrawCalls;
    }
    double Median() {
        if (ms.empty()) return 0.0;
        std::nth_element(ms.begin(), ms.begin() + static_cast<std::ptrdiff_t>(ms.size() / 2), ms.end());
        return ms[ms.size() / 2];
    }
    double PerFrame(double total) const { return ms.empty() ? 0.0 : total / static_cast<double>(ms.size()); }
};

// The graphics modes a level is played in: the game's two settings (high: the full resolution;
// low: the scene at half of it, scaled up), each with the scene's edge smoothing off and on.
struct GraphicsMode {
    const char* name;
    int highPerformance;  // the game's setting
    bool smooth;
};
constexpr GraphicsMode kGraphicsModes[] = {
    {"full resolution", 1, false},
    {"full resolution, smoothed", 1, true},
    {"half resolution", 0, false},
    {"half resolution, smoothed", 0, true},
};

// Switches the game's graphics setting as its settings panel does, and the smoothing.
void ApplyGraphicsMode(WindowGame& game, const GraphicsMode& mode) {
    if (ovorun::GameManager* manager = ovorun::GameManager::Instance()) {
        manager->Data.Setting.HighPerformance = mode.highPerformance;
        if (ovorun::EventGlobalManager* events = ovorun::EventGlobalManager::Instance())
            events->OnUpdateSetting.Dispatch();
    }
    game.window->SetAntiAliasing(mode.smooth);
}

void BM_RenderedLevelFrames(benchmark::State& state) {
    using ovorun::GameController;
    using ovorun::GameState;
    const GraphicsMode& mode = kGraphicsModes[state.range(0)];
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    const char* pngPrefix = std::getenv("OVORUN_BENCH_GAME_PNG");
    // The first mode's frames keep the plain names; the others' carry their mode's number.
    const std::string png =
        pngPrefix ? std::string(pngPrefix) + (state.range(0) ? "-mode" + std::to_string(state.range(0)) : "") : "";
    const std::string playPng = png + "-play.png";
    const std::string fightingPng = png + "-fighting.png";
    // Far enough into each state that the road ahead and the arena are laid out.
    constexpr size_t kPlayPngFrame = 600, kFightingPngFrame = 240;
    constexpr int kMaxFrames = 60 * 120;
    StateFrames play, fighting;
    int width = 0, height = 0;  // what was drawn, after the game's own graphics setting
    int sceneWidth = 0, sceneHeight = 0;
    for (auto _ : state) {
        WindowGame game;
        if (!game.Open()) {
            state.SkipWithError("no window");
            return;
        }
        // The state is class-wide: it reads the last game's until this one's controller wakes, so
        // the level is followed from its PrePlay on.
        bool started = false, fought = false;
        for (int f = 0; f < kMaxFrames; ++f) {
            const GameState s = GameController::CurrentState;
            if (s == GameState::PrePlay && !started) {
                started = true;
                ApplyGraphicsMode(game, mode);
            }
            if (!started) {
                game.Frame();
                continue;
            }
            if (s == GameState::EndFight && fought) break;
            StateFrames* frames = s == GameState::Play ? &play : s == GameState::Fighting ? &fighting : nullptr;
            const std::string* png = nullptr;
            if (pngPrefix && frames == &play && play.ms.size() == kPlayPngFrame) png = &playPng;
            if (pngPrefix && frames == &fighting && fighting.ms.size() == kFightingPngFrame) png = &fightingPng;
            const auto start = std::chrono::steady_clock::now();
            game.Frame(png);
            const auto end = std::chrono::steady_clock::now();
            if (!frames) continue;
            frames->Add(std::chrono::duration<double, std::milli>(end - start).count(), game.backend().stats());
            fought = fought || frames == &fighting;
        }
        width = game.window->width();
        height = game.window->height();
        sceneWidth = game.backend().stats().sceneWidth;
        sceneHeight = game.backend().stats().sceneHeight;
        if (play.ms.empty() || fighting.ms.empty()) {
            state.SkipWithError("the level never reached both Play and Fighting");
            return;
        }
    }
    state.SetLabel(std::string(mode.name) + ": target <= 16.7 ms, peak RSS < 150 MB");
    state.counters["play_ms_median"] = play.Median();
    state.counters["fighting_ms_median"] = fighting.Median();
    state.counters["play_draw_calls"] = play.PerFrame(play.drawCalls);
    state.counters["fighting_draw_calls"] = fighting.PerFrame(fighting.drawCalls);
    state.counters["play_triangles"] = play.PerFrame(play.triangles);
    state.counters["fighting_triangles"] = fighting.PerFrame(fighting.triangles);
    state.counters["play_ui_draw_calls"] = play.PerFrame(play.uiDrawCalls);
    state.counters["play_frames"] = static_cast<double>(play.ms.size());
    state.counters["width"] = width;
    state.counters["height"] = height;
    state.counters["scene_width"] = sceneWidth;
    state.counters["scene_height"] = sceneHeight;
    state.counters["fighting_frames"] = static_cast<double>(fighting.ms.size());
    state.counters["peak_rss_mb"] = ovorun::app::StartupTimes::PeakResidentMb();
}
BENCHMARK(BM_RenderedLevelFrames)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
