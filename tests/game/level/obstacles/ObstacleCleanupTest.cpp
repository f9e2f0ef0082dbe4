/*
 * Checks how obstacles and their leftovers go away: on a timer, inside a clearing trigger, by a
 * platform giving way, or by breaking into a replacement. The tests build objects from templates
 * or by hand around kAway, out of the runner's reach, advance the simulated world, and then look
 * at what is left through a Ref, which tests false once its object is gone. The timed tests also
 * need to tell a deactivated object from one waiting in a pool, which Fate does by looking at the
 * parent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/FindObjects.h"
#include "engine/object/Ref.h"
#include "engine/physics/SphereCollider.h"
#include "engine/pool/PoolManager.h"
#include "engine/pool/SpawnPool.h"
#include "game/core/PoolHelper.h"
#include "game/level/obstacles/AutoDestroy.h"
#include "game/level/obstacles/BrokenPieces.h"
#include "game/level/obstacles/DeactiveObject.h"
#include "game/level/obstacles/Despawn.h"
#include "game/level/obstacles/DestroyObjects.h"
#include "game/level/obstacles/Destructible.h"
#include "game/level/obstacles/FallPlat.h"
#include "game/level/obstacles/Fragile.h"
#include "tests/game/level/obstacles/ObstacleFixture.h"

using engine::GameObject;
using engine::Ref;
using engine::Vector3;
using ovorun::TYPE_DESTROY;
namespace Quat = engine::Quat;
namespace Vec3 = engine::Vec3;
using obstacletest::kAway;

namespace {

class ObstacleCleanupTest : public obstacletest::ObstacleTest {
protected:
    // What became of an object: "active", "inactive", "pooled" (waiting in `pool`) or "gone".
    static std::string Fate(const Ref<GameObject>& object, const engine::SpawnPool* pool = nullptr) {
        // The Ref is resolved once and tested before anything is read from it. An object already
        // marked for destruction but not yet freed counts as gone too.
        const GameObject* go = object.get();
        if (!go || go->IsDestroying()) return "gone";
        // A pooled object is inactive as well, so this test has to come before the plain active
        // check; the pool's group as parent is what sets it apart. Without a pool the object reads
        // as "inactive".
        if (pool && !go->activeSelf() && go->transform().parent() == pool->group()) return "pooled";
        return go->activeSelf() ? "active" : "inactive";
    }
};

TEST_F(ObstacleCleanupTest, AutoDestroyRemovesItsObjectAfterItsTimeTheWayItIsTold) {
    struct Case {
        TYPE_DESTROY type;
        bool pooled;
        const char* fate;
        int errors;
    };
    for (const Case& c :
         {Case{TYPE_DESTROY::DISABLE, false, "inactive", 0}, Case{TYPE_DESTROY::DESPAWN, true, "pooled", 0},
          Case{TYPE_DESTROY::DESPAWN, false, "inactive", 1},  // logged once, not every frame
          Case{TYPE_DESTROY::DESTROY, false, "gone", 0}}) {
        SCOPED_TRACE(c.fate);
        // The last case expects 0 errors right after a case that logged one, so the error count
        // has to start afresh on each pass.
        Clear();
        const engine::Template smoke("Smoke", [&c](GameObject& root) {
            auto& a = root.AddComponent<ovorun::AutoDestroy>();
            a.timeOut = 0.5f;
            a.typeDestroy = c.type;
        });
        Ref<GameObject> object =
            c.pooled ? &ovorun::PoolHelper::Spawn(smoke)->gameObject() : &engine::Instantiate(smoke);
        // The pool goes by the template's name. A pass that spawned nothing from it may get null
        // here, which Fate accepts.
        engine::SpawnPool* pool = world.engine().pools().GetPool("Smoke");
        // 0.45 s and then 0.55 s bracket the 0.5 s time-out with 0.05 s, three frames, to spare on
        // either side.
        world.RunFor(0.45f);
        EXPECT_EQ(Fate(object, pool), "active");
        world.RunFor(0.1f);
        EXPECT_EQ(Fate(object, pool), c.fate);
        // Ten more frames give a component that kept retrying its despawn the chance to log again,
        // so a count of 1 shows that it gave up after the first attempt.
        world.Frames(10);
        EXPECT_EQ(world.Errors(), c.errors);
        if (!c.pooled) continue;

        // Spawned again, it counts its time from the new spawn.
        ovorun::PoolHelper::Spawn(smoke);
        ASSERT_TRUE(object->activeSelf()) << "the same instance, reused";
        world.RunFor(0.45f);
        EXPECT_EQ(Fate(object, pool), "active");
        world.RunFor(0.1f);
        EXPECT_EQ(Fate(object, pool), "pooled");
    }
}

TEST_F(ObstacleCleanupTest, DebrisAndPooledEffectsLeaveOnTheirOwnClock) {
    struct Case {
        const char* name;
        bool pooled;
        float before, after;  // seconds at which it is still there / gone
        const char* fate;
    };
    for (const Case& c :
         {Case{"debris: destroyed 2 s after it starts", false, 1.9f, 2.1f, "gone"},
          Case{"pooled effect: back to its pool after 0.5 s", true, 0.45f, 0.55f, "pooled"},
          Case{"effect placed with the level: deactivated", false, 0.45f, 0.55f, "inactive"}}) {
        SCOPED_TRACE(c.name);
        // The end time picks the component: 2.1 s gives Despawn, 0.55 s gives DeactiveObject.
        const bool debris = c.after > 1.0f;
        const engine::Template recipe(debris ? "Debris" : "Puff", [debris](GameObject& root) {
            if (debris)
                root.AddComponent<ovorun::Despawn>();
            else
                root.AddComponent<ovorun::DeactiveObject>().poolName = "Effects";
        });
        engine::SpawnPool& effects = world.engine().pools().CreatePool("Effects");
        // The first pass registers "Debris", so "Puff" is still absent in the second and is added
        // there. The test keeps a second "Puff" out of a pool that already has one.
        if (!effects.HasTemplate("Puff")) effects.AddTemplate(recipe);
        Ref<GameObject> object = c.pooled ? &effects.Spawn("Puff", kAway, Quat::identity)->gameObject()
                                          : &engine::Instantiate(recipe, kAway);
        world.RunFor(c.before);
        EXPECT_EQ(Fate(object, &effects), "active");
        world.RunFor(c.after - c.before);
        // The last case names the same pool but was not spawned from it, so it has to end as
        // "inactive" and not under the pool's group.
        EXPECT_EQ(Fate(object, &effects), c.fate);
    }
    EXPECT_EQ(world.Errors(), 0);
}

TEST_F(ObstacleCleanupTest, AClearingZoneDestroysWhateverEntersIt) {
    GameObject& zone = GameObject::Create("Zone");
    zone.transform().SetPosition(kAway);
    zone.AddComponent<engine::BoxCollider>(Vector3(4.0f)).SetIsTrigger(true);
    zone.AddComponent<ovorun::DestroyObjects>();
    GameObject& blade = GameObject::Create("Blade");
    // The blade's lowest point starts 2.5 above the zone's centre and the zone reaches up 2, so it
    // has 0.5 to fall. At a gravity near 9.8 that takes about 0.32 s: still there at 0.3 s, gone
    // by 0.8 s.
    blade.transform().SetPosition(kAway + Vector3(0.0f, 3.0f, 0.0f));
    blade.AddComponent<engine::SphereCollider>(0.5f);
    blade.AddComponent<engine::Rigidbody>();  // falls in
    const Ref<GameObject> falling(blade);
    world.RunFor(0.3f);
    EXPECT_TRUE(falling);
    world.RunFor(0.5f);
    EXPECT_FALSE(falling);
    EXPECT_TRUE(zone.activeSelf());
}

TEST_F(ObstacleCleanupTest, APlatformGivesWayFallTimeAfterTheRunnerLandsOnIt) {
    struct Case {
        const char* tag;
        bool falls;
    };
    for (const Case& c : {Case{"Player", true}, Case{"Crate", false}}) {
        SCOPED_TRACE(c.tag);
        GameObject& platform = GameObject::Create("Platform");
        platform.transform().SetPosition(kAway);
        platform.AddComponent<engine::BoxCollider>(Vector3(4.0f, 1.0f, 4.0f));
        platform.AddComponent<ovorun::FallPlat>().fallTime = 0.5f;
        const Ref<GameObject> plat(platform);
        GameObject& lander = GameObject::Create("Lander");
        lander.SetTag(c.tag);
        lander.transform().SetPosition(kAway + Vector3(0.0f, 0.9f, 0.0f));  // dropped onto it
        lander.AddComponent<engine::BoxCollider>();
        lander.AddComponent<engine::Rigidbody>();
        // Two frames let the landing register before the timing starts, so the checks at 0.4 s and
        // 0.6 s fall on either side of the 0.5 s fallTime.
        world.Frames(2);
        world.RunFor(0.4f);
        EXPECT_TRUE(plat);
        world.RunFor(0.2f);
        EXPECT_EQ(!plat, c.falls);
        // Both passes use the same spot, so the lander and a platform that stayed up must be gone
        // before the next pair is made; the frame lets the destruction finish.
        engine::Destroy(lander);
        if (plat) engine::Destroy(*plat);
        world.Frames(1);
    }
}

TEST_F(ObstacleCleanupTest, ABrokenObstacleLeavesItsBrokenVersionInItsPlace) {
    const engine::Template cracked("Cracked", [](GameObject&) {});
    const engine::Quaternion turned = Quat::Euler(0.0f, 40.0f, 0.0f);
    const Vector3 at = kAway + Vector3(0.0f, 0.0f, 3.0f);
    // Finds the broken versions by the name an instance of "Cracked" gets, inactive ones included.
    // The checks below rely on the older one coming first.
    const auto debris = [] {
        std::vector<GameObject*> found;
        engine::ForEachComponentOfType<engine::Transform>(true, [&found](engine::Transform& t) {
            if (t.gameObject().name() == "Cracked(Clone)") found.push_back(&t.gameObject());
            return true;
        });
        return found;
    };

    // A "Tier 3" obstacle: anything breaks it; the pieces lie upright and are cleared later.
    engine::SpawnPool& tier3 = world.engine().pools().CreatePool("Tier 3");
    tier3.AddTemplate(engine::Template("Crate", [&cracked](GameObject& root) {
        root.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
        root.AddComponent<ovorun::Fragile>().crackedObject = cracked;
    }));
    engine::Transform& crate = *tier3.Spawn("Crate", at, turned);
    auto& fragile = *crate.gameObject().GetComponent<ovorun::Fragile>();
    fragile.OnTriggerEnter(RunnerCollider());
    fragile.OnTriggerEnter(RunnerCollider());  // a second collider in the same step
    EXPECT_FALSE(tier3.IsSpawned(crate));
    ASSERT_EQ(debris().size(), 1u);
    GameObject& pieces = *debris()[0];
    EXPECT_TRUE(Vec3::Approximately(pieces.transform().position(), at));
    // The crate was spawned turned by 40 degrees, so an identity rotation shows that Fragile drops
    // the turn, while Destructible further down keeps it.
    EXPECT_TRUE(Quat::Approximately(pieces.transform().rotation(), Quat::identity));
    // The "Cracked" template adds no component of its own, so BrokenPieces must have been put on
    // when the crate broke.
    EXPECT_NE(pieces.GetComponent<ovorun::BrokenPieces>(), nullptr);

    // A tapped prop: the broken version keeps its pose and the intact one is freed.
    const Ref<GameObject> prop = &Make(
        "Prop", at,
        [&cracked](GameObject& root) {
            root.AddComponent<ovorun::Destructible>().destroyedVersion = cracked;
        },
        turned);
    // Calls the handler directly, so neither a camera nor a screen position is needed here.
    prop->GetComponent<ovorun::Destructible>()->OnPointerDown();
    world.Frames(1);
    EXPECT_FALSE(prop);
    ASSERT_EQ(debris().size(), 2u);
    EXPECT_TRUE(Quat::Approximately(debris()[1]->transform().rotation(), turned));
    EXPECT_EQ(world.Errors(), 0);
}

}  // namespace
