// What level spawning does on the game's events: the layout on entering
// PrePlay, the pickup and hit effects with their timings, the clear-out at the
// end of the road; and the DNA carriers' world models.

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/object/Scene.h"
#include "engine/object/SceneManager.h"
#include "engine/object/Transform.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/flow/GameController.h"
#include "game/level/environment/EnvironmentController.h"
#include "tests/game/level/spawn/SpawnFixture.h"

namespace leveltest {
namespace {

using engine::Transform;
using engine::Vector3;
using ovorun::EventParam;
using ovorun::GameEvent;
namespace Pools = ovorun::LevelPools;

// Sends game events to the level spawner and judges the outcome by what the pools then hold. Post
// raises an event, Effect finds the visual effect that came of it, and world.RunFor or
// world.Frames moves time on so that delayed despawns and pending destroys take place. The world
// tests lay out levels instead and read the model under each carrier, changing the world through
// the fields of scene.worldManager. Pools keep their contents between the cases of one test, so
// looped cases clear them or lay out anew before counting.
void Post(GameEvent id, const EventParam& param = {}) {
    ovorun::PostEvent(nullptr, id, param);
}

// The spawned effect of that template name, or null.
Transform* Effect(std::string_view name) {
    // Returns the first match, so two live effects of one template can't be told apart; the loops
    // below clear the pools between cases for that reason.
    for (Transform* fx : LevelScene::Spawned(Pools::VFX))
        if (fx->gameObject().name() == std::string(name) + "(Clone)") return fx;
    return nullptr;
}

class SpawnEffectsTest : public SpawnTest {};

TEST_F(SpawnEffectsTest, EnteringPrePlayLaysOutTheLevelAndOtherStatesLeaveIt) {
    scene.SetLevel(2);
    engine::GameObject::Create("GameController").AddComponent<ovorun::GameController>();
    world.Frames(1);  // its Start enters PrePlay
    ASSERT_EQ(ovorun::GameController::CurrentState, ovorun::GameState::PrePlay);
    EXPECT_EQ(Count(Pools::Doors), 4);
    // No seed is set in this test, so the coin count is only compared with itself before and after
    // Play.
    const int coins = Count(Pools::Coins);
    EXPECT_GT(coins, 0);
    // With the log emptied here, one entry afterwards would betray a clear during Play, even if a
    // new layout restored the same counts.
    scene.despawns.clear();

    ovorun::GameController::Instance()->Play();

    EXPECT_EQ(Count(Pools::Doors), 4);
    EXPECT_EQ(Count(Pools::Coins), coins);
    EXPECT_TRUE(scene.despawns.empty());
}

struct TimedCase {
    const char* name;
    GameEvent event;
    std::string_view effect;
    float seconds;  // until the effect is despawned
};

TEST_F(SpawnEffectsTest, PickupEffectsPlayWhereThePickupWasForTheirTime) {
    // No component is zero, so an effect left at the origin can't pass for one placed at the
    // pickup.
    const Vector3 at{3.0f, 2.0f, 70.0f};
    const TimedCase cases[] = {
        {"coin", GameEvent::ClaimCoin, Pools::CoinSplash, 1.0f},
        {"key", GameEvent::ClaimKey, Pools::CoinSplash, 1.0f},
        {"gate", GameEvent::PassingPort, Pools::Upgrade, 1.0f},
        {"bonus", GameEvent::GetBonus, Pools::WaterSplash, 2.0f},
    };
    for (const TimedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Coin, key and body share one point in every case, though an event uses at most one of
        // them, so a single position check serves all four cases.
        Transform* coin = LevelScene::Pool(Pools::Coins).Spawn(Pools::Coin, at, engine::Quat::identity);
        Transform* key = LevelScene::Pool(Pools::Key).Spawn(0, at, engine::Quat::identity);
        engine::GameObject& body = engine::GameObject::Create("Boss");
        body.transform().SetPosition(at);
        switch (c.event) {
            case GameEvent::ClaimCoin:
                Post(c.event, EventParam(*coin));
                EXPECT_FALSE(LevelScene::Pool(Pools::Coins).IsSpawned(*coin));
                break;
            case GameEvent::ClaimKey:
                Post(c.event, EventParam(*key));
                EXPECT_FALSE(LevelScene::Pool(Pools::Key).IsSpawned(*key));
                break;
            // This event brings the point itself; the other three bring an object whose position
            // has to be read.
            case GameEvent::PassingPort:
                Post(c.event, EventParam(4, at));
                break;
            default:
                Post(c.event, EventParam(200, engine::Ref<Transform>(body.transform())));
                break;
        }
        Transform* fx = Effect(c.effect);
        ASSERT_NE(fx, nullptr);
        EXPECT_TRUE(engine::Vec3::Approximately(fx->position(), at));
        // Brackets the despawn: a 1 s effect must still be spawned at 0.9 s and be gone at 1.1 s,
        // a 2 s effect at 1.9 s and 2.1 s.
        world.RunFor(c.seconds - 0.1f);
        EXPECT_TRUE(LevelScene::Pool(Pools::VFX).IsSpawned(*fx));
        world.RunFor(0.2f);
        EXPECT_FALSE(LevelScene::Pool(Pools::VFX).IsSpawned(*fx));
        // Takes back the coin or key that the event did not use, so nothing carries over into the
        // next case.
        scene.spawn->ClearPool();
        engine::Destroy(body);
    }
    EXPECT_EQ(world.Errors(), 0);
}

// Waits 3 s, longer than the 2 s of the longest timed effect above, and expects both effects to be
// still spawned.
TEST_F(SpawnEffectsTest, HitAndPiecePickupEffectsAreLeftToThePool) {
    const Vector3 at{-2.0f, 1.0f, 33.0f};
    Post(GameEvent::ClaimItem, EventParam(2, at));
    // One unit higher than the other event, so the two effects can't swap places unnoticed.
    Post(GameEvent::HitObstacle, EventParam(at + engine::Vec3::up));
    world.RunFor(3.0f);
    ASSERT_NE(Effect(Pools::Confetti), nullptr);
    ASSERT_NE(Effect(Pools::HitSmoke), nullptr);
    EXPECT_TRUE(engine::Vec3::Approximately(Effect(Pools::Confetti)->position(), at));
    EXPECT_TRUE(engine::Vec3::Approximately(Effect(Pools::HitSmoke)->position(), at + engine::Vec3::up));
}

TEST_F(SpawnEffectsTest, APickupTheKeyOrCoinPoolDidNotHandOutIsRemovedAnyway) {
    // A key whose collider sits on a child of the pooled root, a loose key and a loose coin.
    Transform* pooled = LevelScene::Pool(Pools::Key).Spawn(1, Vector3(0.0f), engine::Quat::identity);
    // The event will name this child, so the key only returns to its pool if the pooled root above
    // it is found.
    engine::GameObject& collider = engine::GameObject::Create("Collider", pooled);
    engine::GameObject& looseKey = engine::GameObject::Create("Key");
    engine::GameObject& looseCoin = engine::GameObject::Create("Coin");

    Post(GameEvent::ClaimKey, EventParam(collider.transform()));
    Post(GameEvent::ClaimKey, EventParam(looseKey.transform()));
    Post(GameEvent::ClaimCoin, EventParam(looseCoin.transform()));
    // Tests false once the key is destroyed. The plain reference looseKey can't be used for that
    // after the frame, while looseCoin can, since the coin is only switched off.
    const engine::Ref<engine::GameObject> keyRef(looseKey);
    world.Frames(1);

    EXPECT_FALSE(LevelScene::Pool(Pools::Key).IsSpawned(*pooled));
    EXPECT_FALSE(keyRef) << "a key from nowhere is destroyed";
    EXPECT_FALSE(looseCoin.activeSelf()) << "a coin from nowhere is switched off";
    EXPECT_EQ(world.Errors(), 0);
}

struct BonusCase {
    ovorun::EnvironmentMod mod;
    std::string_view effect;  // empty: none
};

TEST_F(SpawnEffectsTest, TheBonusSplashFollowsTheTheme) {
    using ovorun::EnvironmentMod;
    auto& environment =
        engine::GameObject::Create("Environment").AddComponent<ovorun::EnvironmentController>();
    world.Frames(1);
    const BonusCase cases[] = {{EnvironmentMod::Normal, Pools::WaterSplash},
                               {EnvironmentMod::Ocean, Pools::WaterSplash},
                               {EnvironmentMod::Galaxy, Pools::FrostBurst},
                               {EnvironmentMod::Desert, Pools::DustPoof},
                               {EnvironmentMod::Fire, {}}};
    engine::GameObject& body = engine::GameObject::Create("Boss");
    for (const BonusCase& c : cases) {
        SCOPED_TRACE(std::string(ovorun::ToString(c.mod)));
        // Without this the effect of the previous theme would still be spawned and the exact count
        // below would fail.
        scene.spawn->ClearPool();
        environment.currentMod = c.mod;
        Post(GameEvent::GetBonus, EventParam(200, engine::Ref<Transform>(body.transform())));
        const auto effects = LevelScene::Spawned(Pools::VFX);
        // An exact count, so a theme that plays a second effect beside the right one fails too.
        ASSERT_EQ(effects.size(), c.effect.empty() ? 0u : 1u);
        if (!c.effect.empty()) {
            EXPECT_NE(Effect(c.effect), nullptr);
        }
    }
}

TEST_F(SpawnEffectsTest, TheEndpointEmptiesEveryPoolInOrderAndEndsRunningEffects) {
    Layout(10, 3);
    // One of everything, so every pool has something to give back.
    for (std::string_view pool : Pools::ClearOrder)
        LevelScene::Pool(pool).Spawn(0, Vector3(0.0f, -50.0f, 0.0f), engine::Quat::identity);
    // Taken from the layout and claimed before the endpoint, so that a timed despawn is still
    // pending when the pools are emptied.
    Transform* coin = LevelScene::Spawned(Pools::Coins).front();
    Post(GameEvent::ClaimCoin, EventParam(*coin));  // its splash waits 1 s
    scene.despawns.clear();

    Post(GameEvent::TriggerEndpoint);

    // Folds runs of one pool into a single entry: Coins, Coins, Key becomes Coins, Key. A pool
    // that is returned to later shows up twice and breaks the comparison.
    std::vector<std::string> order;
    for (const std::string& pool : scene.despawns)
        if (order.empty() || order.back() != pool) order.push_back(pool);
    EXPECT_EQ(order, std::vector<std::string>(Pools::ClearOrder.begin(), Pools::ClearOrder.end()));
    for (std::string_view pool : Pools::ClearOrder) EXPECT_EQ(Count(pool), 0) << pool;
    // Runs past the 1 s at which the claimed coin's splash was due to be despawned.
    world.RunFor(1.5f);
    EXPECT_EQ(world.Errors(), 0) << "the splash's own despawn found it gone and let it be";
}

// The non-destroyed children of a DNA carrier: its world model.
std::vector<engine::GameObject*> Models(const Transform& carrier) {
    // A replaced model stays among the children until its destroy is carried out, so it is skipped
    // here; callers can then check right after a layout, without running a frame.
    std::vector<engine::GameObject*> out;
    for (Transform* child : carrier.children())
        if (!child->gameObject().IsDestroying()) out.push_back(&child->gameObject());
    return out;
}

class SpawnWorldTest : public SpawnTest {
protected:
    // Expects exactly one model under each spawned carrier, named after the world and the
    // carrier's kind and standing at the carrier's position. With no carriers spawned it checks
    // nothing, so lay out a level first.
    void ExpectDressedIn(int worldIndex) {
        for (const Transform* carrier : LevelScene::Spawned(Pools::Items)) {
            const auto models = Models(*carrier);
            ASSERT_EQ(models.size(), 1u) << carrier->gameObject().name();
            const auto kind = carrier->gameObject().GetComponent<ovorun::DNA>()->type;
            // One format instead of a chain of `+`: GCC 12 at -O3 reports a false -Wrestrict overlap in the chain.
            EXPECT_EQ(models.front()->name(), fmt::format("W{} Model {}(Clone)", worldIndex, ovorun::ToString(kind)));
            EXPECT_TRUE(
                engine::Vec3::Approximately(models.front()->transform().position(), carrier->position()));
        }
    }
};

TEST_F(SpawnWorldTest, CarriersWearTheirKindsModelOfTheCurrentWorld) {
    Layout(5, 1);
    ExpectDressedIn(0);
    EXPECT_FALSE(scene.worldManager->needToUpdate);
}

TEST_F(SpawnWorldTest, ReusedCarriersKeepTheirModelUntilTheWorldChanges) {
    Layout(2, 4);
    // Ids rather than pointers, because they can still be asked about after the object itself is
    // gone.
    std::vector<engine::ObjectId> before;
    for (const Transform* carrier : LevelScene::Spawned(Pools::Items))
        before.push_back(Models(*carrier).front()->id());
    world.Frames(1);

    Layout(2, 4);  // the same carriers again
    std::vector<engine::ObjectId> again;
    for (const Transform* carrier : LevelScene::Spawned(Pools::Items))
        again.push_back(Models(*carrier).front()->id());
    EXPECT_EQ(again, before);

    scene.worldManager->currentWorld = 1;
    // Set together with currentWorld, as the flag is what announces the change to the next layout.
    scene.worldManager->needToUpdate = true;
    Layout(2, 4);
    ExpectDressedIn(1);
    // Lets the pending destroys of the old models finish before their ids are looked up.
    world.Frames(1);
    for (engine::ObjectId old : before) EXPECT_FALSE(engine::Object::IsAlive(old)) << "old models are freed";
}

TEST_F(SpawnWorldTest, ACarrierThatWaitedInThePoolThroughAWorldChangeIsDressedAgain) {
    // Level 5 uses template 0 on every first row; level 2 draws others, so some carriers
    // wait in the pool while the world changes during level 5.
    for (uint64_t seed : kSeeds) Layout(2, seed);
    scene.worldManager->currentWorld = 1;
    scene.worldManager->needToUpdate = true;
    Layout(5, 1);
    ExpectDressedIn(1);
    // The flag is not raised again for these layouts, so a carrier coming out of the pool in its
    // old model has to be noticed without it.
    for (uint64_t seed : kSeeds) {
        SCOPED_TRACE(Where(2, seed));
        Layout(2, seed);
        ExpectDressedIn(1);
    }
}

TEST_F(SpawnWorldTest, LayingOutAgainOnWarmPoolsBuildsNothingNew) {
    // Counts the objects of all loaded scenes, so a new instance is noticed wherever it was
    // created.
    const auto objects = [] {
        int n = 0;
        for (engine::Scene* s : engine::Engine::Current().scenes().LoadedScenes()) n += s->objectCount();
        return n;
    };
    // The first pass grows the pools to what these levels need with seed 7; the second repeats the
    // same levels and seed, so its demand is identical. The frame after each pass clears pending
    // destroys out of the count.
    for (int level : kLevels) Layout(level, 7);
    world.Frames(1);
    const int warm = objects();
    for (int level : kLevels) Layout(level, 7);
    world.Frames(1);
    EXPECT_EQ(objects(), warm);
}

}  // namespace
}  // namespace leveltest
