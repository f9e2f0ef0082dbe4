#include "tests/support/TestWorld.h"

#include "engine/services/Reachability.h"
#include "game/core/PvDebug.h"

namespace testsupport {

TestWorld::TestWorld(uint64_t seed) : seed_(seed) {
    // Tests read the game's debug lines, which an optimised build otherwise leaves unwritten.
    ovorun::PvDebug::enabled = true;
    StartEngine();
}

void TestWorld::Restart() {
    engine_.reset();
    StartEngine();
}

void TestWorld::StartEngine() {
    engine::EngineConfig config;
    config.seed = seed_;
    config.dataDir = dataDir_.path();
    engine_ = std::make_unique<engine::Engine>(config);
    reachability_ = &engine_->ProvideOwned<engine::Reachability>(std::make_unique<engine::FixedReachability>());
}

TestWorld::~TestWorld() { engine_.reset(); }

}  // namespace testsupport
