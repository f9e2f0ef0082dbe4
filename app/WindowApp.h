#pragma once
// The game in a window, one frame at a time. A desktop runs the frames in a
// loop (RunWindow); a web page hands each one to the browser's animation
// frame, since a page must return to the browser between frames.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/RunOptions.h"
#include "app/StartupTimes.h"
#include "app/TraceFile.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/platform/sdl/SdlWindow.h"

namespace engine {
class Engine;
class GlRenderBackend;
}  // namespace engine

namespace ovorun::app {

class GameSession;

class WindowApp {
public:
    // Opens the window and starts the game. Null when it can't, with the process's exit code in
    // `exitCode` (a window that finds no display that answers has played headless instead).
    static std::unique_ptr<WindowApp> Start(const RunOptions& options, int& exitCode);
    ~WindowApp();
    WindowApp(const WindowApp&) = delete;
    WindowApp& operator=(const WindowApp&) = delete;

    // One frame: events, the game's tick, the picture. False once the run is over.
    bool Frame();
    // After the last frame: the summary when asked, the engine's quit; the exit code.
    int Finish();

    GameSession& session() { return *session_; }
    engine::Engine& engine() { return *engine_; }
    int64_t frames() const { return loop_.frame; }

private:
    explicit WindowApp(const RunOptions& options);
    void HandleEvents();
    void TakeScreenshotWhenDue();
    void AfterSwap();

    // What the run was asked for.
    struct Asked {
        RunOptions options;
        std::optional<GameState> shotState;  // a screenshot's state
        std::string atName;
        int settleFrames = 0;
        bool capturing() const { return shotState.has_value(); }
    };
    // Where the loop stands.
    struct Loop {
        std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
        std::chrono::steady_clock::time_point last = start;
        std::chrono::steady_clock::time_point lastSwap = start;
        double simulated = 0.0;
        int64_t frame = 0;
        int64_t reachedAt = -1;  // the frame the screenshot's state showed
        bool prePlayShown = false;
        bool running = true;
        int code = 0;
    };

    Asked asked_;
    Loop loop_;
    StartupTimes startup_;
    engine::WindowOptions windowOptions_;
    // Declared in the order they start; they stop in the reverse.
    std::unique_ptr<engine::SdlWindow> window_;
    TraceFile trace_;
    std::optional<engine::SdlInput> sdlInput_;  // before the engine: the haptics service refers to it
    std::unique_ptr<engine::Engine> engine_;
    engine::GlRenderBackend* renderer_ = nullptr;  // owned by the engine's render module
    std::unique_ptr<GameSession> session_;
};

}  // namespace ovorun::app
