#pragma once
// A fresh engine for one test: a fixed 1/60 s frame, a seeded random source,
// a data folder of its own, a network that is reachable until the test says
// otherwise, and captured logs.

#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "tests/support/TempDir.h"

namespace engine {
class FixedReachability;
}

namespace testsupport {

class TestWorld {
public:
    explicit TestWorld(uint64_t seed = 1);
    ~TestWorld();

    engine::Engine& engine() { return *engine_; }
    engine::LogCapture& logs() { return logs_; }
    const TempDir& dataDir() const { return dataDir_; }

    // The app quits and starts again on the same data folder: a new engine, the
    // same seed, the services the world provides; the test provides its own again.
    void Restart();

    void Frames(int count) { engine_->RunFrames(count); }
    void RunFor(float seconds) { engine_->RunFor(seconds); }
    int Errors() const { return logs_.Count(engine::LogLevel::Error); }
    // Network reachability as the game sees it; reachable by default.
    engine::FixedReachability& network() { return *reachability_; }

private:
    void StartEngine();

    uint64_t seed_;
    TempDir dataDir_;
    engine::LogCapture logs_;
    std::unique_ptr<engine::Engine> engine_;
    engine::FixedReachability* reachability_ = nullptr;
};

}  // namespace testsupport
