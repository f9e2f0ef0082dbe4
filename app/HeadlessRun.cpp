/*
 * Plays the game without a window by ticking the engine in a loop, with a GameSession told before
 * and after each tick. The loop ends on finished levels when the bot plays and on a frame count
 * otherwise, then a summary or a single status line is printed. RunHeadlessInstead is a second way
 * in that forces the bot and the summary on.
 */
#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/GameSession.h"
#include "app/RunOptions.h"
#include "app/RunSummary.h"
#include "app/Trace.h"
#include "app/TraceFile.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/SceneManager.h"
#include "game/core/GameManager.h"
#include "game/flow/GameController.h"

namespace ovorun::app {

// Returns 0 after a run, 1 when no game manager exists at its end, and 2 when the trace cannot be
// opened.
int RunHeadless(const RunOptions& options) {
    // Declared before the engine and the session so that it is destroyed after them: the session
    // is handed its raw file pointer.
    TraceFile trace;
    if (!OpenTrace(options, trace)) return 2;
    engine::EngineConfig config;
    config.seed = options.seed;
    if (options.dataDir) config.dataDir = std::filesystem::path(*options.dataDir);
    engine::Engine engine(config);
    GameSession session(engine, {.bot = options.bot,
                                 .goal = {.watchAds = options.botWatchesAds},
                                 .trace = trace.get(),
                                 .adFill = options.adFill});

    const auto start = std::chrono::steady_clock::now();
    int64_t frames = 0;
    const int levels = options.levels > 0 ? options.levels : 1;
    // Without the bot nothing moves on by itself: run the frames asked for.
    const auto done = [&] {
        // Each recorded result counts, "GameOver" and "Stuck" as well as "Win", so a lost level
        // also brings the end nearer.
        return options.bot ? static_cast<int>(session.results().size()) >= levels : frames >= options.frames;
    };
    while (!done()) {
        // BeforeFrame opens the frame's measurements and lets the bot act before the tick;
        // AfterFrame records what the tick led to.
        session.BeforeFrame();
        engine.TickHeadless();
        session.AfterFrame();
        ++frames;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    GameManager* gm = GameManager::Instance();
    if (!gm) {
        fmt::print(stderr, "ovorun: the game manager did not start\n");
        return 1;
    }
    if (options.summary) {
        // The third argument is game time, frames times the fixed frame length; the last is real
        // time.
        PrintSummary(session, frames, static_cast<double>(frames) * engine.config().headlessFrameTime, wall);
    } else {
        fmt::print("ovorun {}: {} frames headless; scene {}, state {}; level {}, {} coins; data in {}\n",
                   gm->GameVersion(), frames, engine.scenes().GetActiveScene().name(),
                   ToString(GameController::CurrentState), gm->Data.User.Level, gm->Data.User.Money,
                   engine.dataFolder().string());
    }
    engine.Quit();
    return 0;
}

int RunHeadlessInstead(RunOptions options, std::string_view reason) {
    fmt::print(
        "ovorun: {}, so here is {} played headless by the autoplayer (`ovorun --headless --bot --summary` "
        "does the same).\n",
        reason, options.levels > 1 ? fmt::format("{} levels", options.levels) : std::string("one level"));
    // Pushes the notice out before the run starts, even when stdout is buffered.
    std::fflush(stdout);
    options.headless = true;
    options.bot = true;
    options.summary = true;
    return RunHeadless(options);
}

}  // namespace ovorun::app
