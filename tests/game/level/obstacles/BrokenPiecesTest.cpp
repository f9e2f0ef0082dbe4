// Walls and crates build their pieces with themselves, at the level's layout, so that breaking
// one mid-run only places and shows what is already there: no object is made on a break, and a
// wall broken again shows the same pieces.

#include <gtest/gtest.h>

#include "engine/object/FindObjects.h"
#include "engine/object/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/pool/PoolManager.h"
#include "engine/pool/SpawnPool.h"
#include "game/level/obstacles/BrokenPieces.h"
#include "game/level/obstacles/Destructible.h"
#include "game/level/obstacles/Fragile.h"
#include "tests/game/level/obstacles/ObstacleFixture.h"

using engine::GameObject;
using engine::Ref;
using engine::Vector3;
using ovorun::BrokenPieces;
namespace Quat = engine::Quat;
namespace Vec3 = engine::Vec3;
using obstacletest::kAway;

namespace {

// Gives the tests a count of all objects, to show that a break makes none, and a template of two
// pieces shared by walls and crates.
class BrokenPiecesTest : public obstacletest::ObstacleTest {
protected:
    // Every object of every scene, shown or not.
    static int Objects() {
        // Counts transforms, one per object, with inactive ones included, so hidden pieces and
        // pooled walls are in the total.
        int n = 0;
        engine::ForEachComponentOfType<engine::Transform>(true, [&n](engine::Transform&) {
            ++n;
            return true;
        });
        return n;
    }
    static bool ShownAt(const BrokenPieces& pieces, const Vector3& at, const engine::Quaternion& rotation) {
        const engine::Transform& t = pieces.transform();
        return pieces.shown() && Vec3::Approximately(t.position(), at) && Quat::Approximately(t.rotation(), rotation);
    }
    // Two pieces under one root, as the level's cracked walls have.
    const engine::Template cracked{"Cracked", [](GameObject& root) {
                                       Child(root, "Piece", {-1.0f, 0.5f, 0.0f});
                                       Child(root, "Piece", {1.0f, 0.5f, 0.0f});
                                   }};
};

TEST_F(BrokenPiecesTest, AWallBrokenAgainShowsTheSamePiecesAndBuildsNothing) {
    engine::SpawnPool& tier3 = world.engine().pools().CreatePool("Tier 3");
    tier3.AddTemplate(engine::Template("Wall", [this](GameObject& root) {
        root.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
        root.AddComponent<ovorun::Fragile>().crackedObject = cracked;
    }));
    // The wall stands turned by 40 degrees, so the later check for upright pieces can tell them
    // from pieces that copied the wall's rotation.
    const engine::Quaternion turned = Quat::Euler(0.0f, 40.0f, 0.0f);
    engine::Transform& wall = *tier3.Spawn("Wall", kAway, turned);
    auto& fragile = *wall.gameObject().GetComponent<ovorun::Fragile>();
    world.Frames(1);
    const Ref<BrokenPieces> pieces = fragile.pieces();
    ASSERT_TRUE(pieces) << "built with the wall";
    EXPECT_FALSE(pieces->shown());
    // Taken once the hidden pieces exist. From here a break just returns the wall to its pool and
    // shows the pieces, so the total must stay the same.
    const int objects = Objects();

    for (const Vector3& at : {kAway, kAway + Vector3(0.0f, 0.0f, 30.0f)}) {
        SCOPED_TRACE(at.z);
        // On the first pass the wall is still spawned from above. On the second it lies in the
        // pool after its break and is spawned again 30 further along z.
        if (!tier3.IsSpawned(wall)) tier3.Spawn("Wall", at, turned);
        ASSERT_TRUE(tier3.IsSpawned(wall)) << "the same wall, reused by its pool";
        // Calls the trigger handler directly with the runner's collider, so the break does not
        // depend on a physics step.
        fragile.OnTriggerEnter(RunnerCollider());
        world.Frames(1);
        EXPECT_FALSE(tier3.IsSpawned(wall));
        EXPECT_EQ(fragile.pieces(), pieces.get()) << "the same pieces";
        EXPECT_TRUE(ShownAt(*pieces, at, Quat::identity)) << "upright where the wall stood";
        EXPECT_EQ(pieces->transform().childCount(), 2);
        EXPECT_EQ(Objects(), objects) << "a break builds nothing";
        // The two waits bracket the hiding time: still shown after about 1.9 s, gone after about
        // 2.1 s.
        world.RunFor(1.9f);
        EXPECT_TRUE(pieces->shown());
        world.RunFor(0.2f);
        EXPECT_FALSE(pieces->shown()) << "hidden 2 s after the break";
    }

    // The pieces live in the level's scene and go with it while the pooled wall stays: the wall's
    // next spawn, at the next layout, builds them again.
    engine::Destroy(pieces->gameObject());
    world.Frames(1);
    tier3.Spawn("Wall", kAway, turned);
    // No frame runs after the spawn, so the pieces must be rebuilt within the spawn itself. The
    // total then matches the earlier one, since a root and two pieces replace those destroyed.
    ASSERT_NE(fragile.pieces(), nullptr);
    EXPECT_FALSE(fragile.pieces()->shown());
    EXPECT_EQ(Objects(), objects);
    EXPECT_EQ(world.Errors(), 0);
}

TEST_F(BrokenPiecesTest, ATappedCrateLeavesItsPiecesAndAnUnbrokenOneTakesThemAlong) {
    const engine::Quaternion turned = Quat::Euler(0.0f, 30.0f, 0.0f);
    const auto crate = [this](GameObject& root) {
        root.AddComponent<ovorun::Destructible>().destroyedVersion = cracked;
    };
    // Held through Ref, which turns false once the object is destroyed; the checks below depend on
    // that.
    const Ref<GameObject> tapped = &Make("Crate", kAway, crate, turned);
    const Ref<GameObject> kept = &Make("Crate", kAway + Vector3(5.0f, 0.0f, 0.0f), crate);
    world.Frames(1);
    const Ref<BrokenPieces> left = tapped->GetComponent<ovorun::Destructible>()->pieces();
    const Ref<BrokenPieces> unused = kept->GetComponent<ovorun::Destructible>()->pieces();
    ASSERT_TRUE(left && unused);
    const int objects = Objects();

    tapped->GetComponent<ovorun::Destructible>()->OnPointerDown();
    world.Frames(1);
    EXPECT_FALSE(tapped);
    // The crate is a single object, unlike the pooled wall it is destroyed for good, and its
    // pieces were counted before the tap. Hence exactly one less.
    EXPECT_EQ(Objects(), objects - 1) << "only the crate went; nothing was built";
    EXPECT_TRUE(ShownAt(*left, kAway, turned)) << "in the crate's pose";
    // Well past the 2 s after which a wall's pieces are hidden, so a crate's pieces on the same
    // timer would fail here.
    world.RunFor(5.0f);
    EXPECT_TRUE(left && left->shown()) << "a broken crate's pieces stay";

    // This crate was never tapped, so its pieces are still hidden. They must go with it, or unused
    // pieces would pile up in the scene, while the pieces of the broken crate remain.
    engine::Destroy(*kept);
    world.Frames(1);
    EXPECT_FALSE(unused) << "hidden pieces go with their crate";
    EXPECT_TRUE(left);
    EXPECT_EQ(world.Errors(), 0);
}

}  // namespace
