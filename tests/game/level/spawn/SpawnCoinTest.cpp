// Coin sets, their clearance from DNA pieces and gates, the detour's missing
// coins, and the key that replaces one coin.

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "engine/object/Transform.h"
#include "tests/game/level/spawn/SpawnFixture.h"

namespace leveltest {
namespace {

using engine::Transform;
using engine::Vector3;
namespace Pools = ovorun::LevelPools;

constexpr float kTolerance = 1e-3f;
// The blocks beside which the scene places its two detour modules: moduleA1 at block 5 and
// moduleA2 at block 13.
const std::vector<int> kCoinBlocks = {5, 13};

class SpawnCoinTest : public SpawnTest {
protected:
    // Distance from a point to the nearest spawned DNA piece or gate. With neither spawned it
    // stays at 1e9, so a minimum-clearance check then passes.
    static float Clearance(const Vector3& at) {
        float nearest = 1e9f;
        for (std::string_view pool : {Pools::Items, Pools::Doors})
            for (const Transform* t : LevelScene::Spawned(pool))
                nearest = std::min(nearest, engine::Vec3::Distance(t->position(), at));
        return nearest;
    }
    // Compares by pointer identity, so a despawned coin still counts as listed while its entry
    // remains.
    bool InList(const Transform* coin) const {
        const auto& list = scene.spawn->listCoin;
        return std::any_of(list.begin(), list.end(), [&](const auto& c) { return c.get() == coin; });
    }
};

TEST_F(SpawnCoinTest, CoinsLieOnTheLanesOfTheUncoveredCoinBlocksClearOfPiecesAndGates) {
    int removedSomewhere = 0;
    for (int level : kLevels)
        for (uint64_t seed : kSeeds) {
            SCOPED_TRACE(Where(level, seed));
            Layout(level, seed);
            // Index 0 stands for block 5 and index 1 for block 13; the loop below relies on the
            // same mapping.
            const bool covered[] = {scene.map->moduleA1->activeSelf(), scene.map->moduleA2->activeSelf()};
            int expectedMax = 0;
            // Three lanes of coinPerSet coins for each uncovered block: with the default 8 that is
            // 24 for one open block, 48 for two and 0 when both are covered. It is an upper bound,
            // since coins near pieces or gates are taken away.
            for (int i = 0; i < 2; ++i) expectedMax += covered[i] ? 0 : 3 * scene.options.coinPerSet;
            const auto sets = ByBlock(Pools::Coins, kCoinBlocks);
            int total = 0;
            for (const auto& [b, coins] : sets) {
                EXPECT_FALSE(covered[b == 5 ? 0 : 1]) << "coins on block " << b << " under its detour";
                for (const Transform* coin : coins) {
                    const Vector3 local = scene.Local(b, coin->position());
                    // In block axes, y is the offset across the road and z the height. Rounding
                    // finds the nearest lane and the next check measures the error: 4.4 gives lane
                    // 1, which is 0.1 off 4.5 and fails.
                    const float lane = std::round(local.y / 4.5f);
                    EXPECT_NEAR(local.y, lane * 4.5f, kTolerance);
                    EXPECT_LE(std::abs(lane), 1.0f);
                    EXPECT_NEAR(local.z, scene.spawn->offsetY, kTolerance);
                    EXPECT_GE(Clearance(coin->position()), 2.3f);
                    EXPECT_TRUE(InList(coin));
                }
                total += static_cast<int>(coins.size());
            }
            EXPECT_LE(total, expectedMax);
            // Coins despawned while laying out were removed, or replaced by the key.
            const auto despawned = std::count(scene.despawns.begin(), scene.despawns.end(), "Coins");
            // A key accounts for one coin despawn, so just the excess shows a removal. The
            // comparison adds at most one per layout.
            removedSomewhere += despawned > Count(Pools::Key);
        }
    // Without this, the clearance checks could pass on layouts where no coin ever needed removing.
    EXPECT_GT(removedSomewhere, 0) << "the sweep never put a coin on a DNA piece";
}

TEST_F(SpawnCoinTest, RemoveCoinTakesEachCoinCloseToAPieceOrAGateOnce) {
    Layout(2, 1);
    // Spawned returns a vector by value, so these pointers keep their order and can still be
    // checked after RemoveCoin despawns some of the coins.
    std::vector<Transform*> coins = LevelScene::Spawned(Pools::Coins);
    ASSERT_GE(coins.size(), 4u);
    // A gate on the first coin, a piece on the second 2.2 away, another piece 2.4 from the third.
    const Vector3 up = engine::Vec3::up;
    engine::Transform* gate =
        LevelScene::Pool(Pools::Doors).Spawn(Pools::Portal, coins[0]->position(), engine::Quat::identity);
    // With the piece 1.0 below it, this coin has two blockers in range, 2.2 and 1.0 away. A
    // removal that acted once per blocker would handle the same coin twice.
    LevelScene::Pool(Pools::Items).Spawn(0, coins[1]->position() + up * 2.2f, engine::Quat::identity);
    // At 2.4 this piece is just out of reach. Together with the 2.2 case it pins the removal
    // distance between those two values.
    LevelScene::Pool(Pools::Items).Spawn(0, coins[2]->position() + up * 2.4f, engine::Quat::identity);
    LevelScene::Pool(Pools::Items).Spawn(0, coins[1]->position() - up * 1.0f, engine::Quat::identity);
    ASSERT_NE(gate, nullptr);
    const size_t before = scene.spawn->listCoin.size();
    // Taken after the setup, so the later comparison covers RemoveCoin alone.
    const int errors = world.Errors();

    scene.spawn->RemoveCoin();

    EXPECT_FALSE(LevelScene::Pool(Pools::Coins).IsSpawned(*coins[0]));
    EXPECT_FALSE(LevelScene::Pool(Pools::Coins).IsSpawned(*coins[1]));
    EXPECT_TRUE(LevelScene::Pool(Pools::Coins).IsSpawned(*coins[2]));
    EXPECT_TRUE(LevelScene::Pool(Pools::Coins).IsSpawned(*coins[3]));
    EXPECT_FALSE(InList(coins[0]));
    EXPECT_FALSE(InList(coins[1]));
    // Two coins are blocked by three objects, so the list must shrink by 2, not 3.
    EXPECT_EQ(scene.spawn->listCoin.size(), before - 2);
    EXPECT_EQ(world.Errors(), errors) << "a coin near two blockers is despawned once";
}

struct KeyCase {
    int level;
    bool key;
};

TEST_F(SpawnCoinTest, AKeyReplacesOneClearCoinOnLevelsTwoThreeAndEvenLevels) {
    const KeyCase cases[] = {{1, false}, {2, true},   {3, true},  {4, true},   {5, false},
                             {6, true},  {7, false},  {8, true},  {9, false},  {10, true},
                             {16, true}, {25, false}, {30, true}, {31, false}, {64, true}};
    // Gathers template ordinals over all seeds of the key levels from 8 up, because a single
    // layout shows one key and so one ordinal.
    std::set<int> lateTemplates;
    for (const KeyCase& c : cases)
        for (uint64_t seed : kSeeds) {
            SCOPED_TRACE(Where(c.level, seed));
            Layout(c.level, seed);
            const auto keys = LevelScene::Spawned(Pools::Key);
            // Must stop here on a mismatch, since front() below needs a key to exist.
            ASSERT_EQ(keys.size(), c.key ? 1u : 0u);
            if (!c.key) continue;
            const int ordinal = LevelScene::Member(*keys.front()).ordinal;
            // Levels 2, 3, 4 and 6 take the first key template whatever the seed.
            if (c.level < 8) {
                EXPECT_EQ(ordinal, 0);
            } else {
                lateTemplates.insert(ordinal);
            }
            // Where the coin floated: template 1 lies offsetY lower.
            const Vector3 coinSpot =
                keys.front()->position() + engine::Vec3::up * (ordinal == 1 ? scene.spawn->offsetY : 0.0f);
            const auto& list = scene.spawn->listCoin;
            // The key holds no link to its coin, so the coin is found by position. This works
            // because the replaced coin stays in listCoin and keeps its place after despawning,
            // unlike one taken by RemoveCoin, which also leaves the list.
            const auto replaced = std::find_if(list.begin(), list.end(), [&](const auto& coin) {
                return engine::Vec3::Distance(coin->position(), coinSpot) < kTolerance;
            });
            ASSERT_NE(replaced, list.end()) << "the key stands where a coin of the level was";
            EXPECT_FALSE(LevelScene::Pool(Pools::Coins).IsSpawned(**replaced));
            EXPECT_GE(Clearance(coinSpot), 2.3f);
        }
    // Both key templates must turn up across the seeds; a choice stuck on one of them would fail
    // here.
    EXPECT_EQ(lateTemplates, (std::set<int>{0, 1}));
}

// Level 6 leaves one key out. SpawnKey is then called directly on level 7 with no new layout
// between, so clearing the old key has to be done by SpawnKey itself.
TEST_F(SpawnCoinTest, ALeftoverKeyGoesOnALevelWithout) {
    Layout(6, 1);
    ASSERT_EQ(Count(Pools::Key), 1);
    scene.SetLevel(7);
    scene.spawn->SpawnKey();
    EXPECT_EQ(Count(Pools::Key), 0);
}

}  // namespace
}  // namespace leveltest
