/*
 * Checks that the engine's PoolManager finds pools by name, hands back the existing pool when a
 * name is created twice, and forgets its pools on Clear.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/pool/PoolManager.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

TEST(PoolManagerTest, PoolsAreFoundByNameAndMadeOnce) {
    testsupport::TestWorld world;
    PoolManager& pools = world.engine().pools();
    // Asking for an unknown pool gives null and, by the check at the end, logs no error.
    EXPECT_EQ(pools.GetPool("Coins"), nullptr);
    EXPECT_FALSE(pools.HasPool("Coins"));

    SpawnPool& coins = pools.CreatePool("Coins");
    pools.CreatePool("Blocks");
    EXPECT_EQ(&pools.CreatePool("Coins"), &coins);
    EXPECT_EQ(pools.GetPool("Coins"), &coins);
    EXPECT_EQ(coins.name(), "Coins");
    EXPECT_TRUE(pools.HasPool("Blocks"));
    // Names come in creation order, and the repeated Coins adds no second entry.
    EXPECT_EQ(pools.PoolNames(), (std::vector<std::string>{"Coins", "Blocks"}));

    pools.Clear();
    EXPECT_TRUE(pools.PoolNames().empty());
    EXPECT_EQ(world.Errors(), 0);
}

}  // namespace
