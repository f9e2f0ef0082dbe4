#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/GameSession.h"
#include "app/RunOptions.h"
#include "app/Trace.h"
#include "engine/core/Engine.h"
#include "engine/object/SceneManager.h"
#include "engine/log/Log.h"
#include "game/core/GameManager.h"
#include "game/flow/GameController.h"

namespace ovorun::app {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};

}  // namespace


int RunHeadless(const RunOptions& options) {
    std::unique_ptr<std::FILE, FileCloser> trace;
    if (options.trace) {
        trace.reset(std::fopen(options.trace->c_str(), "w"));
        if (!trace) {
            fmt::print(stderr, "ovorun: cannot write the trace to {}\n", *options.trace);
            return 2;
        }
    }
    engine::EngineConfig config;
    config.seed = options.seed;
    if (options.dataDir) config.dataDir = std::filesystem::path(*options.dataDir);
    engine::Engine engine(config);
    GameSession session(engine, {.bot = options.bot, .trace = trace.get()});

    const auto start = std::chrono::steady_clock::now();
    int64_t frames = 0;
    const int levels = options.levels > 0 ? options.levels : 1;
    // Without the bot nothing moves on by itself: run the frames asked for.
    const auto done = [&] {
        return options.bot ? static_cast<int>(session.results().size()) >= levels : frames >= options.frames;
    };
    while (!done()) {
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
        for (const LevelResult& r : session.results()) fmt::print("{}\n", GameSession::Describe(r));
        const double simulated = static_cast<double>(frames) * engine.config().headlessFrameTime;
        fmt::print("total: {} levels, {} wins, level now {}, money {}, {} frames, {:.1f} s simulated in {:.2f} s "
                   "({:.0f}x real time)\n",
                   session.results().size(), session.wins(), gm->Data.User.Level, gm->Data.User.Money, frames,
                   simulated, wall, wall > 0.0 ? simulated / wall : 0.0);
    } else {
        fmt::print("ovorun {}: {} frames headless; scene {}, state {}; level {}, {} coins; data in {}\n",
                   gm->GameVersion(), frames, engine.scenes().GetActiveScene().name(),
                   ToString(GameController::CurrentState), gm->Data.User.Level, gm->Data.User.Money,
                   engine.dataFolder().string());
    }
    engine.Quit();
    return 0;
}

}  // namespace ovorun::app
