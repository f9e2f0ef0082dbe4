#include "tests/support/TestWorld.h"

#include "engine/services/Reachability.h"

namespace testsupport {

TestWorld::TestWorld(uint64_t seed) : seed_(seed) { StartEngine(); }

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
