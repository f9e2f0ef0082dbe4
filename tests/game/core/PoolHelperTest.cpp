/*
 * Checks how pools are named and takes one object through spawning, despawning and reuse on a test
 * engine. Spawn uses a pool named after the template, and Despawn finds that pool again from the
 * object's name cut at its first bracket. The naming rule in the first test is therefore what lets
 * an object return to its pool.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/pool/PoolManager.h"
#include "game/core/PoolHelper.h"
#include "tests/support/TestWorld.h"

using namespace ovorun;
using engine::Transform;

namespace {

TEST(PoolHelperTest, PoolNameIsTheObjectNameUpToItsFirstBracket) {
    struct Case {
        const char* objectName;
        const char* poolName;
    };
    // A name that starts with a bracket is kept whole, since cutting it would leave nothing. The
    // cut does not trim, so "Coin (Clone)" gives "Coin " with its space, which is a different pool
    // from "Coin".
    const Case cases[] = {
        {"Coin", "Coin"},
        {"Coin(Clone)", "Coin"},
        {"Coin (Clone)", "Coin "},
        {"(Clone)", "(Clone)"},
        {"Coin(Clone)(Clone)", "Coin"},
        {"(a)(b)", "(a)(b)"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(PoolHelper::PoolNameFor(c.objectName), c.poolName) << c.objectName;
}

TEST(PoolHelperTest, ToStringNamesTheValue) {
    EXPECT_EQ(ToString(POOL::NONE), "NONE");
}

TEST(PoolHelperTest, RoundTripThroughThePoolNamedAfterTheTemplate) {
    testsupport::TestWorld world;
    const engine::Template coin("Coin", [](engine::GameObject&) {});
    Transform& holder = engine::GameObject::Create("Holder").transform();

    Transform* first = PoolHelper::Spawn(coin, {1, 0, 2}, engine::Quat::identity, &holder);
    ASSERT_NE(first, nullptr);
    engine::SpawnPool* pool = world.engine().pools().GetPool("Coin");
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->TemplateNames(), (std::vector<std::string>{"Coin"}));
    EXPECT_EQ(first->parent(), &holder);
    EXPECT_TRUE(engine::Vec3::Approximately(first->position(), {1, 0, 2}));

    EXPECT_TRUE(PoolHelper::Despawn(*first)) << "\"Coin(Clone)\" goes back to pool \"Coin\"";
    EXPECT_FALSE(first->gameObject().activeSelf());
    // The same pointer shows that the despawned object was reused. Its position must be set again,
    // or it would still stand at {1, 0, 2}.
    EXPECT_EQ(PoolHelper::Spawn(coin), first);
    EXPECT_TRUE(engine::Vec3::Approximately(first->position(), engine::Vec3::zero));
    EXPECT_EQ(pool->templateCount(), 1) << "the template is added once";
    EXPECT_EQ(world.engine().pools().PoolNames(), (std::vector<std::string>{"Coin"}));
    EXPECT_EQ(world.Errors(), 0);

    // No pool is called "Stray", so Despawn returns false and logs the name.
    Transform& stray = engine::GameObject::Create("Stray(Clone)").transform();
    EXPECT_FALSE(PoolHelper::Despawn(stray));
    EXPECT_TRUE(world.logs().Contains("Stray"));
}

}  // namespace
