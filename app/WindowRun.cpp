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
#include "engine/audio/AudioModule.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/platform/sdl/GamepadHaptics.h"
#include "engine/platform/sdl/SdlAppEvents.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/RenderModule.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/services/DisplaySettings.h"
#include "engine/services/ExternalUrl.h"
#include "engine/services/Haptics.h"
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

int RunWindow(const RunOptions& options) {
    const StartupTimes startup;
    std::optional<GameState> shotState;
    if (options.screenshot) shotState = options.at;  // checked by the command line: never None
    const bool capturing = shotState.has_value();
    const std::string atName(ToString(options.at));
    const int settleFrames = options.atDelayFrames >= 0 ? options.atDelayFrames
                             : capturing                ? SettleFrames(*shotState)
                                                        : 0;
    engine::WindowOptions wo;
    wo.offscreen = options.offscreen;
    wo.hidden = capturing;
    wo.vsync = !capturing;
    engine::WindowOpenFailure failure = engine::WindowOpenFailure::None;
    std::unique_ptr<engine::SdlWindow> window = engine::SdlWindow::Open(wo, &failure);
    if (!window && failure == engine::WindowOpenFailure::NoDisplay) {
        // A picture renders the same offscreen; a player would only get an invisible window.
        if (capturing) {
            wo.offscreen = true;
            window = engine::SdlWindow::Open(wo, &failure);
        } else {
            return RunHeadlessInstead(options, "the display does not answer");
        }
    }
    if (!window) {
        fmt::print(stderr, "ovorun: no window could be opened (see the log above)\n");
        return 1;
    }
    // Something on screen at once, the loading overlay's backdrop, while the game behind it starts.
    window->ShowColor(LoadingPanelBackdrop());
    startup.Mark("first-frame");
    TraceFile trace;
    if (!OpenTrace(options, trace)) return 2;

    engine::SdlInput sdlInput;  // before the engine: the haptics service refers to it
    engine::EngineConfig config;
    config.seed = options.seed;
    if (options.dataDir) config.dataDir = std::filesystem::path(*options.dataDir);
    engine::Engine engine(config);
    engine.Provide<engine::DisplaySettings>(window.get());
    engine.ProvideOwned<engine::Haptics>(std::make_unique<engine::GamepadHaptics>(sdlInput));
    engine.ProvideOwned<engine::ExternalUrl>(std::make_unique<SdlExternalUrl>());
    std::unique_ptr<engine::GlRenderBackend> backend = engine::GlRenderBackend::Create(*window);
    if (!backend) {
        fmt::print(stderr, "ovorun: the renderer could not start (see the log above)\n");
        return 1;
    }
    engine::GlRenderBackend& renderer = *backend;  // owned by the render module from here on
    engine.AddModule(std::make_unique<engine::RenderModule>(engine, std::move(backend)));
    engine.AddModule(
        std::make_unique<engine::AudioModule>(engine, std::make_unique<engine::SdlAudioBackend>()));
    SessionOptions sessionOptions{
        .bot = options.bot || capturing, .trace = trace.get(), .simulatedClock = capturing};
    // The autoplayer steers the run towards the state of the picture.
    if (capturing)
        sessionOptions.goal = {.lose = shotState == GameState::GameOver,
                               .viewEgg = shotState == GameState::ViewEgg};
    GameSession session(engine, sessionOptions);

    bool prePlayShown = false;
    auto lastSwap = std::chrono::steady_clock::now();
    const auto start = std::chrono::steady_clock::now();
    auto last = start;
    double simulated = 0.0;
    int64_t reachedAt = -1;
    int64_t frame = 0;
    bool running = true;
    int code = 0;
    while (running) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) running = false;
            if (e.type == SDL_KEYDOWN && e.key.repeat == 0) {
                if (e.key.keysym.sym == SDLK_F11) window->ToggleFullScreen();
                if (e.key.keysym.sym == SDLK_ESCAPE) running = false;
            }
            window->HandleEvent(e);
            // Focus loss and the background close the play session, as on a phone.
            engine::ApplyAppSignal(engine::AppSignalOf(e), engine);
            if (engine::Input* input = engine::Input::Current())
                sdlInput.Handle(e, *input, window->width(), window->height());
        }
        // Offscreen nothing waits for a display's refresh: keep to 60 frames a second instead of
        // spinning the cores (a screenshot run, on a fixed step, goes as fast as it can).
        if (wo.offscreen && !capturing) std::this_thread::sleep_until(last + kOffscreenFrame);
        const auto now = std::chrono::steady_clock::now();
        // A screenshot run steps like a headless one, so the same seed gives the same picture.
        const float dt = capturing ? engine.config().headlessFrameTime
                                   : std::min(0.1f, std::chrono::duration<float>(now - last).count());
        last = now;
        simulated += dt;
        session.BeforeFrame();
        engine.Tick(dt);
        session.AfterFrame();
        ++frame;

        if (capturing) {
            if (reachedAt < 0 && GameController::CurrentState == *shotState) {
                reachedAt = frame;
                // Hold the state for the picture; a button asked for is pressed once the screen has settled.
                if (AutoPlayer* bot = session.bot()) bot->SetPaused(true);
            }
            if (reachedAt >= 0 && options.press && frame - reachedAt == settleFrames / 2) {
                AutoPlayer* bot = session.bot();
                if (!bot || !bot->PressButton(*options.press)) {
                    fmt::print(stderr, "ovorun: --press {}: no such button on screen in {}\n", *options.press,
                               atName);
                    code = 1;
                    running = false;
                }
            }
            if (running && reachedAt >= 0 && frame - reachedAt >= settleFrames + (options.press ? 30 : 0)) {
                code = window->SavePng(*options.screenshot) ? 0 : 1;
                if (code == 0)
                    fmt::print("ovorun: {} written ({} at frame {})\n", *options.screenshot, atName, frame);
                running = false;
            } else if (reachedAt < 0 && frame > 60 * 600) {
                fmt::print(stderr, "ovorun: the run never reached {} in ten minutes of play\n", atName);
                code = 1;
                running = false;
            }
        }
        if (options.levels > 0 && static_cast<int>(session.results().size()) >= options.levels)
            running = false;
        window->Swap();
        // The loading panel is up: the driver compiles the shaders behind it, not in the first gameplay frame.
        if (frame == 1) {
            startup.Mark("loading-frame");
            renderer.WarmUp();
            startup.Mark("warmed-up");
        }
        if (startup.enabled()) {
            const auto swapped = std::chrono::steady_clock::now();
            if (!prePlayShown && GameController::CurrentState == GameState::PrePlay) {
                prePlayShown = true;
                startup.Mark("preplay-frame",
                             std::chrono::duration<double, std::milli>(swapped - lastSwap).count());
            }
            lastSwap = swapped;
        }
    }
    startup.Mark("peak-rss-mb", StartupTimes::PeakResidentMb());
    if (options.summary)
        PrintSummary(session, frame, simulated,
                     std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    engine.Quit();
    return code;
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
