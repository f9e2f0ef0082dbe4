#pragma once
// A whole game as the app runs it headless, in a temporary data folder: the
// session (scenes, stand-in screens, trace, optional autoplayer), helpers to run
// it frame by frame or until a state or a number of levels, and the log.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/GameSession.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "game/core/Database.h"
#include "game/core/GameData.h"
#include "game/flow/GameController.h"
#include "tests/support/TempDir.h"

namespace apptest {

struct GameOptions {
    uint64_t seed = 1;
    bool bot = true;
    int startLevel = 0;             // > 0: the save the game starts from has this level
    std::filesystem::path trace{};  // empty: no trace file
    ovorun::app::AutoPlayerGoal goal{};
};

class Game {
public:
    explicit Game(const GameOptions& options = {}) {
        if (!options.trace.empty()) trace_ = std::fopen(options.trace.c_str(), "w");
        engine::EngineConfig config;
        config.seed = options.seed;
        config.dataDir = folder_.path();
        engine_ = std::make_unique<engine::Engine>(config);
        if (options.startLevel > 0) {
            ovorun::GameData data;
            data.User.Level = options.startLevel;
            ovorun::Database::Save(*engine_->store(), data);
        }
        session_ = std::make_unique<ovorun::app::GameSession>(
            *engine_, ovorun::app::SessionOptions{.bot = options.bot, .goal = options.goal, .trace = trace_});
        // The gameplay scene is loaded at the start of this frame; the state machine is fresh after it.
        Frame();
    }
    ~Game() {
        session_.reset();
        engine_.reset();
        if (trace_) std::fclose(trace_);
    }

    // One frame; `feed` false leaves the bot out of it.
    void Frame(bool feed = true) {
        if (feed) session_->BeforeFrame();
        engine_->TickHeadless();
        session_->AfterFrame();
    }
    // Frames until `done` holds (checked before each frame) or `maxFrames`; true when it held.
    bool RunUntil(const std::function<bool()>& done, int maxFrames, bool feed = true) {
        for (int f = 0; f < maxFrames; ++f) {
            if (done()) return true;
            Frame(feed);
        }
        return done();
    }
    bool RunUntilState(ovorun::GameState state, int maxFrames) {
        return RunUntil([state] { return ovorun::GameController::CurrentState == state; }, maxFrames);
    }
    bool RunLevels(int levels, int maxFrames = 60 * 400 * 20) {
        return RunUntil([this, levels] { return static_cast<int>(session_->results().size()) >= levels; },
                        maxFrames);
    }

    engine::Engine& engine() { return *engine_; }
    ovorun::app::GameSession& session() { return *session_; }
    engine::LogCapture& logs() { return logs_; }
    int Errors() const {
        int n = 0;
        for (const engine::LogRecord& r : logs_.Records()) n += r.level == engine::LogLevel::Error;
        return n;
    }
    std::string ErrorText() const {
        std::string text;
        for (const engine::LogRecord& r : logs_.Records())
            if (r.level == engine::LogLevel::Error) text += r.text + "\n";
        return text;
    }

private:
    engine::LogCapture logs_;
    testsupport::TempDir folder_;
    std::FILE* trace_ = nullptr;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<ovorun::app::GameSession> session_;
};

}  // namespace apptest
