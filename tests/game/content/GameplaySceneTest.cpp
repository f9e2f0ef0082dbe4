// The gameplay scene as the app loads it: it builds cleanly, lays out levels, a run reaches the
// end of the road, and a trap in the runner's lane ends the run.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string_view>

#include "engine/camera/Camera.h"
#include "engine/core/Delegate.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/object/FindObjects.h"
#include "engine/object/GameObject.h"
#include "engine/object/SceneManager.h"
#include "engine/object/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/pool/PoolManager.h"
#include "engine/pool/SpawnPool.h"
#include "engine/render/ParticleSystem.h"
#include "game/content/GameplayScene.h"
#include "game/content/Scenes.h"
#include "game/content/StartScene.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/GameManager.h"
#include "game/flow/GameController.h"
#include "game/core/GameState.h"
#include "game/level/map/Map.h"
#include "game/level/spawn/LevelPools.h"
#include "game/level/spawn/SpawnManager.h"
#include "game/player/PlayerController.h"
#include "tests/support/TestWorld.h"

namespace {

using ovorun::GameController;
using ovorun::GameEvent;
using ovorun::GameState;
namespace LevelPools = ovorun::LevelPools;

// What the run announced.
class Heard : public engine::Component {
public:
    // Counters rather than flags, so a test can demand that an event came exactly once.
    int hits = 0, endpoints = 0;
    void Awake() override {
        ovorun::RegisterListener(this, GameEvent::HitObstacle, engine::Bind<&Heard::OnHit>(this));
        ovorun::RegisterListener(this, GameEvent::TriggerEndpoint, engine::Bind<&Heard::OnEnd>(this));
        // The play screen's tutorial listens for the first gate; it is not part of this scene.
        ovorun::RegisterListener(this, GameEvent::FirstPort, engine::Bind<&Heard::OnFirstPort>(this));
    }

private:
    void OnHit(const ovorun::EventParam&) { ++hits; }
    void OnEnd(const ovorun::EventParam&) { ++endpoints; }
    void OnFirstPort(const ovorun::EventParam&) {}
};

class GameplaySceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Physics and input go in before the scene is built, and the listener is created before it
        // too, so nothing announced during the build or the first frames is missed.
        world.engine().AddModule(std::make_unique<engine::PhysicsWorld>());
        engine::Input::Install(world.engine());
        heard = &engine::GameObject::Create("Heard").AddComponent<Heard>();
        ovorun::BuildGameplayScene(world.engine().scenes().GetActiveScene());
        world.Frames(2);  // every Start; the controller enters PrePlay and the level is laid out
    }

    // Dereferences the result without a check, so the name must belong to an existing pool. The
    // test that looks for missing pools asks the manager directly for that reason.
    static engine::SpawnPool& Pool(std::string_view name) { return *world_pools().GetPool(name); }
    static engine::PoolManager& world_pools() { return engine::Engine::Current().pools(); }
    static int Spawned(std::string_view name) { return static_cast<int>(Pool(name).Spawned().size()); }
    // Obstacles are drawn at random; the runs below place their own.
    static void ClearObstacles() {
        // Empties the five obstacle tiers only; gates, items and coins stay where the level put
        // them.
        for (std::string_view tier :
             {LevelPools::Tier1, LevelPools::Tier2, LevelPools::Tier3, LevelPools::Tier4, LevelPools::Tier5})
            Pool(tier).DespawnAll();
    }
    // Frames of 1/60 s until `state` or `seconds` of game time.
    bool RunUntil(GameState state, float seconds) {
        // The state is tested before each frame, so a state already reached costs no time. A limit
        // of 10 s means at most 600 frames, and the test after the loop catches a change made by
        // the very last one.
        for (int f = 0; f < static_cast<int>(seconds * 60.0f); ++f) {
            if (GameController::CurrentState == state) return true;
            world.Frames(1);
        }
        return GameController::CurrentState == state;
    }
    // Looks the runner up on each call and expects it to exist; it must not be used before SetUp
    // has built the scene.
    ovorun::PlayerController& Runner() const { return *engine::FindObjectOfType<ovorun::PlayerController>(); }

    void TearDown() override {
        // Adds the text of each logged error to the test's result. The error counts checked in the
        // tests only tell that something went wrong, not what.
        for (const engine::LogRecord& r : world.logs().Records())
            if (r.level == engine::LogLevel::Error) ADD_FAILURE() << r.text;
    }

    testsupport::TestWorld world;
    Heard* heard = nullptr;
};

TEST_F(GameplaySceneTest, BuildsEverythingTheLevelReads) {
    EXPECT_EQ(world.Errors(), 0);
    EXPECT_EQ(GameController::CurrentState, GameState::PrePlay);
    ASSERT_NE(ovorun::Map::Instance(), nullptr);
    EXPECT_GE(ovorun::Map::Instance()->roads.size(), 20u);
    EXPECT_GE(ovorun::Map::Instance()->SkinCount(), 3);
    EXPECT_NE(engine::Camera::main(), nullptr);
    // Asks for each pool by name and reports the missing one, where the Pool helper would
    // dereference null.
    for (std::string_view pool : LevelPools::ClearOrder)
        EXPECT_NE(world_pools().GetPool(pool), nullptr) << pool;
    EXPECT_GE(Pool(LevelPools::Tier1).templateCount(), 6);
    EXPECT_EQ(Pool(LevelPools::Key).templateCount(), 2);
}

// Runs its test once for each level number listed in the instantiation below, on a freshly built
// scene each time.
class GameplaySceneLevelTest : public GameplaySceneTest, public ::testing::WithParamInterface<int> {};

TEST_P(GameplaySceneLevelTest, EnteringPrePlayLaysTheLevelOut) {
    // SetUp has already laid out a level, so the number is changed first, the old layout is
    // cleared, and only then is PrePlay entered again. Without the clearing, objects of the first
    // layout could be counted as part of the new one.
    ovorun::GameManager::Instance()->Data.User.Level = GetParam();
    ovorun::SpawnManager::Instance()->ClearPool();
    GameController::Instance()->TransitionState(GameState::PrePlay);
    world.Frames(1);
    EXPECT_EQ(Spawned(LevelPools::Doors), 4);
    EXPECT_GT(Spawned(LevelPools::Items), 0);
    EXPECT_GT(Spawned(LevelPools::Coins), 0);
    EXPECT_EQ(world.Errors(), 0);
}

INSTANTIATE_TEST_SUITE_P(GameplayScene, GameplaySceneLevelTest, ::testing::Values(1, 5, 10));

TEST_F(GameplaySceneTest, AnUnsteeredRunReachesTheEgg) {
    // A randomly placed obstacle could end the run before it reaches the egg, so the lane is
    // emptied first.
    ClearObstacles();
    GameController::Instance()->Play();
    // 380 units at 12 per second, with the gates' growth and the last stretch's speed-up.
    EXPECT_TRUE(RunUntil(GameState::BreakEgg, 60.0f)) << ovorun::ToString(GameController::CurrentState);
    // The checkpoint turned the runner onto the road's new heading, on its centre line.
    using Road = ovorun::GameplayRoad;
    const engine::Transform& wrapper = *Runner().playerWrapper;
    const engine::Vector3 heading = Road::Heading(Road::kEndpointBlock) * engine::Vector3(0.0f, 0.0f, 1.0f);
    // Both are unit vectors, so their dot product is 1 when they point the same way. The tolerance
    // of 0.001 allows an angle of about 2.5 degrees.
    EXPECT_NEAR(glm::dot(wrapper.forward(), heading), 1.0f, 1e-3f);
    // The road's sideways direction at the endpoint. Projecting the runner's offset onto it leaves
    // only the distance from the centre line, so it does not matter how far along the block the
    // runner has come.
    const engine::Vector3 across = Road::Heading(Road::kEndpointBlock) * engine::Vector3(1.0f, 0.0f, 0.0f);
    EXPECT_LT(std::abs(glm::dot(wrapper.position() - Road::Block(Road::kEndpointBlock), across)), 1.0f);
    EXPECT_EQ(heard->endpoints, 1);
    EXPECT_EQ(heard->hits, 0);
    EXPECT_EQ(world.Errors(), 0);
}

TEST_F(GameplaySceneTest, ATrapInTheLaneEndsTheRun) {
    ClearObstacles();
    // A crate in the middle lane on block 2, where no pickup stands.
    Pool(LevelPools::Tier3).Spawn(1, ovorun::GameplayRoad::Block(2.0f), engine::Quat::identity);
    GameController::Instance()->Play();
    EXPECT_TRUE(RunUntil(GameState::GameOver, 10.0f)) << ovorun::ToString(GameController::CurrentState);
    // Exactly one: touching the crate must not be announced again in later frames.
    EXPECT_EQ(heard->hits, 1);
    EXPECT_TRUE(Runner().isDeath);
    // The crate stands on block 2, so a runner stopped by it cannot have come as far as block 3.
    EXPECT_LT(Runner().transform().position().z, ovorun::GameplayRoad::Block(3.0f).z);
    EXPECT_EQ(world.Errors(), 0);
}

}  // namespace

namespace {

TEST(GameplaySceneRegistration, TheAppsBuildListPutsGameplayAtIndexOne) {
    testsupport::TestWorld world;
    engine::SceneManager& scenes = world.engine().scenes();
    // The build indices come from this registration, so a bare world is enough and the test loads
    // no scene.
    ovorun::RegisterScenes(scenes);
    EXPECT_EQ(scenes.BuildIndexOf(ovorun::kStartSceneName), 0);
    EXPECT_EQ(scenes.BuildIndexOf(ovorun::kGameplaySceneName), 1);
}

}  // namespace

namespace {

TEST_F(GameplaySceneTest, EveryEffectBurstsWhenThePoolSpawnsIt) {
    engine::SpawnPool& vfx = Pool(LevelPools::VFX);
    // With no templates the loop below would pass without checking anything.
    ASSERT_GT(vfx.templateCount(), 0);
    for (int i = 0; i < vfx.templateCount(); ++i) {
        SCOPED_TRACE(vfx.TemplateNames()[i]);
        engine::Transform* fx = vfx.Spawn(i, engine::Vec3::zero, engine::Quat::identity);
        ASSERT_NE(fx, nullptr);
        // Gives the particle system time to emit; right after the spawn there may be nothing to
        // count yet.
        world.Frames(2);
        auto* particles = fx->gameObject().GetComponent<engine::ParticleSystem>();
        ASSERT_NE(particles, nullptr);
        EXPECT_GT(particles->particleCount(), 0);
        // Handed back before the next template is spawned, so effects do not pile up in the scene.
        vfx.Despawn(*fx);
    }
}

}  // namespace
