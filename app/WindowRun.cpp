// The game in a window: SDL events feed the engine's input and its pause and
// focus notifications, the engine ticks on real time (or a fixed step when a
// screenshot must be reproducible), the GL backend draws what the main camera
// sees and SDL plays the sound. F11 toggles full screen, Escape quits.
// --trace, --levels and --summary mean what they mean headless. Where no
// display answers, a player's run goes headless rather than into a window
// nobody can see; a screenshot run renders offscreen instead.

#include "app/RunOptions.h"
#include "app/TraceFile.h"

#ifdef OVORUN_HAS_WINDOW

#include <SDL.h>
#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/GameSession.h"
#include "app/RunSummary.h"
#include "app/StartupTimes.h"
#include "app/WindowApp.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#if !defined(__EMSCRIPTEN__)
#include "engine/platform/notify/DesktopNotifications.h"
#endif
#include "engine/platform/sdl/GamepadHaptics.h"
#include "engine/platform/sdl/SdlAppEvents.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/RenderModule.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/services/AdOverlay.h"
#include "engine/services/DisplaySettings.h"
#include "engine/services/ExternalUrl.h"
#include "engine/services/Haptics.h"
#include "engine/ui/UIModule.h"
#include "game/content/ui/PanelTemplates.h"
#include "game/core/GameState.h"
#include "game/flow/GameController.h"

namespace ovorun::app {

namespace {

// Frames from entering a state until its screen has come in: the camera's blend, and in Win the
// bonus card (after 1.25 s), in Transition the power summary once the camera has reached its view.
int SettleFrames(GameState state) {
    switch (state) {
        case GameState::Win:
            return 110;
        case GameState::Transition:
            return 150;
        default:
            return 30;
    }
}

// Store pages and other addresses open in the desktop's browser.
class SdlExternalUrl final : public engine::ExternalUrl {
public:
    void Open(std::string_view url) override {
        const std::string address(url);
        if (SDL_OpenURL(address.c_str()) != 0)
            engine::Log::Warning("Could not open {}: {}", address, SDL_GetError());
    }
};

constexpr std::chrono::microseconds kOffscreenFrame{16'667};

}  // namespace

WindowApp::WindowApp(const RunOptions& options) {
    asked_.options = options;
    if (options.screenshot) asked_.shotState = options.at;  // checked by the command line: never None
    asked_.atName = std::string(ToString(options.at));
    asked_.settleFrames = options.atDelayFrames >= 0 ? options.atDelayFrames
                          : asked_.capturing()       ? SettleFrames(*asked_.shotState)
                                                     : 0;
}

WindowApp::~WindowApp() = default;

std::unique_ptr<WindowApp> WindowApp::Start(const RunOptions& options, int& exitCode) {
    std::unique_ptr<WindowApp> app(new WindowApp(options));
    const bool capturing = app->asked_.capturing();
    engine::WindowOptions& wo = app->windowOptions_;
    wo.offscreen = options.offscreen;
    wo.hidden = capturing;
    wo.vsync = !capturing;
    engine::WindowOpenFailure failure = engine::WindowOpenFailure::None;
    app->window_ = engine::SdlWindow::Open(wo, &failure);
    if (!app->window_ && failure == engine::WindowOpenFailure::NoDisplay) {
        // A picture renders the same offscreen; a player would only get an invisible window.
        if (!capturing) {
            exitCode = RunHeadlessInstead(options, "the display does not answer");
            return nullptr;
        }
        wo.offscreen = true;
        app->window_ = engine::SdlWindow::Open(wo, &failure);
    }
    if (!app->window_) {
        fmt::print(stderr, "ovorun: no window could be opened (see the log above)\n");
        exitCode = 1;
        return nullptr;
    }
    // Something on screen at once, the loading overlay's backdrop, while the game behind it starts.
    app->window_->ShowColor(LoadingPanelBackdrop());
    app->startup_.Mark("first-frame");
    if (!OpenTrace(options, app->trace_)) {
        exitCode = 2;
        return nullptr;
    }

    engine::SdlInput& sdlInput = app->sdlInput_.emplace();
    engine::EngineConfig config;
    config.seed = options.seed;
    if (options.dataDir) config.dataDir = std::filesystem::path(*options.dataDir);
    app->engine_ = std::make_unique<engine::Engine>(config);
    engine::Engine& engine = *app->engine_;
    engine.Provide<engine::DisplaySettings>(app->window_.get());
    engine.ProvideOwned<engine::Haptics>(std::make_unique<engine::GamepadHaptics>(sdlInput));
    engine.ProvideOwned<engine::ExternalUrl>(std::make_unique<SdlExternalUrl>());
    std::unique_ptr<engine::GlRenderBackend> backend = engine::GlRenderBackend::Create(*app->window_);
    if (!backend) {
        fmt::print(stderr, "ovorun: the renderer could not start (see the log above)\n");
        exitCode = 1;
        return nullptr;
    }
    app->renderer_ = backend.get();
    engine.AddModule(std::make_unique<engine::RenderModule>(engine, std::move(backend)));
    engine.AddModule(
        std::make_unique<engine::AudioModule>(engine, std::make_unique<engine::SdlAudioBackend>()));
    SessionOptions sessionOptions{.bot = options.bot || capturing,
                                  .trace = app->trace_.get(),
                                  .simulatedClock = capturing,
                                  .adFill = options.adFill};
    // The autoplayer steers the run towards the state of the picture.
    if (capturing)
        sessionOptions.goal = {.lose = app->asked_.shotState == GameState::GameOver,
                               .viewEgg = app->asked_.shotState == GameState::ViewEgg};
    sessionOptions.goal.watchAds = options.botWatchesAds;
    app->session_ = std::make_unique<GameSession>(engine, sessionOptions);
#if !defined(__EMSCRIPTEN__)
    // Local notifications that fall due while the window is open go to the desktop (a screenshot keeps them logged).
    if (auto* notifications = engine.GetModule<engine::LocalNotificationCenter>(); notifications && !capturing)
        notifications->SetShower(std::make_unique<engine::DesktopNotificationShower>());
#endif
    app->loop_ = Loop{};
    return app;
}

void WindowApp::HandleEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) loop_.running = false;
        if (e.type == SDL_KEYDOWN && e.key.repeat == 0) {
            if (e.key.keysym.sym == SDLK_F11) window_->ToggleFullScreen();
            if (e.key.keysym.sym == SDLK_ESCAPE) loop_.running = false;
        }
        window_->HandleEvent(e);
        // Focus loss and the background close the play session, as on a phone.
        engine::ApplyAppSignal(engine::AppSignalOf(e), *engine_);
        if (engine::Input* input = engine::Input::Current())
            sdlInput_->Handle(e, *input, window_->width(), window_->height());
    }
}

bool WindowApp::Frame() {
    const bool capturing = asked_.capturing();
    HandleEvents();
#if !defined(__EMSCRIPTEN__)
    // Offscreen nothing waits for a display's refresh: keep to 60 frames a second instead of
    // spinning the cores (a screenshot run, on a fixed step, goes as fast as it can).
    if (windowOptions_.offscreen && !capturing) std::this_thread::sleep_until(loop_.last + kOffscreenFrame);
#endif
    const auto now = std::chrono::steady_clock::now();
    // A screenshot run steps like a headless one, so the same seed gives the same picture.
    const float dt = capturing ? engine_->config().headlessFrameTime
                               : std::min(0.1f, std::chrono::duration<float>(now - loop_.last).count());
    loop_.last = now;
    loop_.simulated += dt;
    session_->BeforeFrame();
    engine_->Tick(dt);
    session_->AfterFrame();
    ++loop_.frame;

    if (capturing) TakeScreenshotWhenDue();
    const int levels = asked_.options.levels;
    if (levels > 0 && static_cast<int>(session_->results().size()) >= levels) loop_.running = false;
    window_->Swap();
    AfterSwap();
    return loop_.running;
}

void WindowApp::TakeScreenshotWhenDue() {
    const RunOptions& options = asked_.options;
    // A state is reached when its screen shows: not while a full-screen ad covers it (the bot closes it).
    const engine::UIModule* ui = engine::UIModule::Current();
    const bool adUp = ui && ui->FindItem(engine::AdOverlay::kBackdrop);
    if (loop_.reachedAt < 0 && GameController::CurrentState == *asked_.shotState && !adUp) {
        loop_.reachedAt = loop_.frame;
        // Hold the state for the picture; a button asked for is pressed once the screen has settled.
        if (AutoPlayer* bot = session_->bot()) bot->SetPaused(true);
    }
    const int64_t since = loop_.reachedAt >= 0 ? loop_.frame - loop_.reachedAt : -1;
    if (options.press && since == asked_.settleFrames / 2) {
        AutoPlayer* bot = session_->bot();
        if (!bot || !bot->PressButton(*options.press)) {
            fmt::print(stderr, "ovorun: --press {}: no such button on screen in {}\n", *options.press,
                       asked_.atName);
            loop_.code = 1;
            loop_.running = false;
        }
    }
    if (options.resume && since == asked_.settleFrames / 2) {
        engine_->SetApplicationPause(true);
        engine_->SetApplicationPause(false);
    }
    const bool acted = options.press || options.resume;
    if (loop_.running && since >= 0 && since >= asked_.settleFrames + (acted ? 30 : 0)) {
        loop_.code = window_->SavePng(*options.screenshot) ? 0 : 1;
        if (loop_.code == 0)
            fmt::print("ovorun: {} written ({} at frame {})\n", *options.screenshot, asked_.atName, loop_.frame);
        loop_.running = false;
    } else if (loop_.reachedAt < 0 && loop_.frame > 60 * 600) {
        fmt::print(stderr, "ovorun: the run never reached {} in ten minutes of play\n", asked_.atName);
        loop_.code = 1;
        loop_.running = false;
    }
}

void WindowApp::AfterSwap() {
    // The loading panel is up: the driver compiles the shaders behind it, not in the first gameplay frame.
    if (loop_.frame == 1) {
        startup_.Mark("loading-frame");
        renderer_->WarmUp();
        startup_.Mark("warmed-up");
    }
    if (!startup_.enabled()) return;
    const auto swapped = std::chrono::steady_clock::now();
    if (!loop_.prePlayShown && GameController::CurrentState == GameState::PrePlay) {
        loop_.prePlayShown = true;
        startup_.Mark("preplay-frame", std::chrono::duration<double, std::milli>(swapped - loop_.lastSwap).count());
    }
    loop_.lastSwap = swapped;
}

int WindowApp::Finish() {
    startup_.Mark("peak-rss-mb", StartupTimes::PeakResidentMb());
    if (asked_.options.summary)
        PrintSummary(*session_, loop_.frame, loop_.simulated,
                     std::chrono::duration<double>(std::chrono::steady_clock::now() - loop_.start).count());
    engine_->Quit();
    return loop_.code;
}

int RunWindow(const RunOptions& options) {
    int code = 0;
    std::unique_ptr<WindowApp> app = WindowApp::Start(options, code);
    if (!app) return code;
    while (app->Frame()) {
    }
    return app->Finish();
}

}  // namespace ovorun::app

#else

#include <fmt/format.h>

namespace ovorun::app {

int RunWindow(const RunOptions&) {
    fmt::print(stderr, "ovorun: this build has no window support\n");
    return 1;
}

}  // namespace ovorun::app

#endif
