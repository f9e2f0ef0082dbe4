/*
 * Checks ray and overlap queries against small scenes of boxes, spheres and capsules: which
 * collider is reported, in what order, and how layer masks and the trigger flag filter the result.
 * Shapes are placed so that the expected distances follow from simple sums. Most tests query right
 * after creating the colliders, with no physics step between. The last test uses a world without a
 * PhysicsWorld, where queries must log an error and come back empty.
 */
#include <gtest/gtest.h>

#include "engine/physics/CapsuleCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using physicstest::Body;

namespace {

class PhysicsQueries : public physicstest::PhysicsTest {};

// Starts at the origin and looks along +z, so the tests using it put their targets at positive z.
const Ray kForward({0, 0, 0}, {0, 0, 1});

TEST_F(PhysicsQueries, RaycastReturnsTheClosestHitWithinReach) {
    GameObject& near = Box("Near", {0, 0, 5});
    Box("Far", {0, 0, 10});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kForward, hit));
    EXPECT_EQ(hit.collider, near.GetComponent<Collider>());
    // A static box from the fixture has no Rigidbody, so the hit has none to name.
    EXPECT_EQ(hit.rigidbody, nullptr);
    // The 1 m box centred at z = 5 has its near face at 4.5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_TRUE(Vec3::Approximately(hit.point, {0, 0, 4.5f}, 1e-3f));
    EXPECT_TRUE(Vec3::Approximately(hit.normal, {0, 0, -1}, 1e-3f));
    // A reach of 4.4 ends just before that face and 4.6 just past it, which pins the length limit
    // from both sides.
    EXPECT_FALSE(Physics::Raycast(kForward, 4.4f));
    EXPECT_TRUE(Physics::Raycast(kForward, 4.6f));
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, -1})));
}

// Front always stands before Back, so the tag that was hit tells whether the filter let Front
// through or the ray went on past it. Back stays solid and on its initial layer, so each case
// still has something to hit.
TEST_F(PhysicsQueries, RaycastSeesOnlyTheAskedLayersAndTriggersWhenAsked) {
    struct Case {
        const char* name;
        int frontLayer;
        bool frontTrigger;
        LayerMask mask;
        bool hitTriggers;
        const char* expected;
    };
    const Case cases[] = {
        {"default layer, default mask", Layers::Default, false, Layers::DefaultRaycastLayers, false, "Front"},
        {"ignore-raycast layer, default mask", Layers::IgnoreRaycast, false, Layers::DefaultRaycastLayers,
         false, "Back"},
        {"ignore-raycast layer, every layer", Layers::IgnoreRaycast, false, Layers::Everything, false,
         "Front"},
        {"user layer left out of the mask", 8, false, ~Layers::Mask(8), false, "Back"},
        {"trigger, skipped by default", Layers::Default, true, Layers::DefaultRaycastLayers, false, "Back"},
        {"trigger, asked for", Layers::Default, true, Layers::DefaultRaycastLayers, true, "Front"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world per case keeps the boxes of earlier cases out of the ray's path.
        testsupport::TestWorld local;
        local.engine().AddModule(std::make_unique<PhysicsWorld>());
        GameObject& front = Box("Front", {0, 0, 5}, Vec3::one, Body::Static, c.frontTrigger);
        front.SetLayer(c.frontLayer);
        Box("Back", {0, 0, 10});
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(kForward, hit, 100.0f, c.mask, c.hitTriggers));
        EXPECT_EQ(hit.collider->tag(), c.expected);
    }
}

TEST_F(PhysicsQueries, RaycastNamesTheChildColliderAndItsBody) {
    GameObject& egg = GameObject::Create("Egg");
    egg.transform().SetPosition({0, 0, 5});
    auto& body = egg.AddComponent<Rigidbody>();
    body.SetIsKinematic(true);
    GameObject& shell = GameObject::Create("Shell", &egg.transform());
    shell.transform().SetLocalPosition({0, 0, -1});
    auto& collider = shell.AddComponent<SphereCollider>(0.5f);
    // The egg's own box begins at z = 4.5, behind the shell's sphere, which is centred at 4 and
    // begins at 3.5. The ray must therefore name the child's collider.
    egg.AddComponent<BoxCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kForward, hit));
    EXPECT_EQ(hit.collider, &collider);
    EXPECT_EQ(hit.rigidbody, &body);
    // The hit's transform is that of the body, not of the child that carries the collider.
    EXPECT_EQ(hit.transform(), &egg.transform());
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
}

// The boxes are made in the order C, A, B, so a result of A, B, C can't come from creation order.
TEST_F(PhysicsQueries, RaycastAllListsEveryHitNearestFirst) {
    Box("C", {0, 0, 9});
    Box("A", {0, 0, 3});
    Box("B", {0, 0, 6}, Vec3::one, Body::Static, true);
    std::vector<RaycastHit> hits;
    ASSERT_EQ(Physics::RaycastAll(kForward, hits, 100.0f, Layers::Everything, true), 3);
    EXPECT_EQ(hits[0].collider->tag(), "A");
    EXPECT_EQ(hits[1].collider->tag(), "B");
    EXPECT_EQ(hits[2].collider->tag(), "C");
    // Without the extra arguments the trigger B is skipped. The vector still holds three hits from
    // the call before, and the count must not include them.
    EXPECT_EQ(Physics::RaycastAll(kForward, hits), 2);
}

TEST_F(PhysicsQueries, OverlapSphereFindsEveryShapeItTouchesInCreationOrder) {
    // The near misses are chosen to catch rough tests. BoxCornerAway has faces at 0.75 on both
    // axes, so it overlaps the probe's bounding box but not the sphere itself. SphereTouching
    // reaches to 0.95 and SphereAway stops at 1.1.
    struct Shape {
        const char* tag;
        Vector3 position;
        Vector3 euler;
        int kind;  // 0 box (1 m), 1 sphere (r 0.5), 2 capsule (r 0.25, 2 m along x)
        bool inside;
    };
    // Probe: radius 1 at the origin.
    const Shape shapes[] = {
        {"BoxTouching", {1.45f, 0, 0}, {0, 0, 0}, 0, true},
        {"BoxCornerAway", {1.25f, 1.25f, 0}, {0, 0, 0}, 0, false},  // corner 1.06 away
        {"BoxTurned", {0, 0, 1.65f}, {0, 45, 0}, 0, true},          // edge at 1.65 - 0.707
        {"SphereTouching", {0, -1.45f, 0}, {0, 0, 0}, 1, true},
        {"SphereAway", {0, 1.6f, 0}, {0, 0, 0}, 1, false},
        {"CapsuleEndNear", {-1.95f, 0, 0}, {0, 0, 0}, 2, true},   // end cap reaches -0.95
        {"CapsuleSideAway", {0, 0, -1.3f}, {0, 0, 0}, 2, false},  // side at -1.05
    };
    std::vector<const char*> expected;
    for (const Shape& s : shapes) {
        GameObject& go = GameObject::Create(s.tag);
        go.SetTag(s.tag);
        go.transform().SetPosition(s.position);
        go.transform().SetEulerAngles(s.euler);
        if (s.kind == 0)
            go.AddComponent<BoxCollider>();
        else if (s.kind == 1)
            go.AddComponent<SphereCollider>(0.5f);
        else
            go.AddComponent<CapsuleCollider>(0.25f, 2.0f, 0);
        // Tags are collected as the shapes are made, so the list holds both the expected set and
        // its order.
        if (s.inside) expected.push_back(s.tag);
    }
    std::vector<Collider*> found = Physics::OverlapSphere(Vec3::zero, 1.0f);
    // The sizes must match before the loop, which indexes expected by the positions in found.
    ASSERT_EQ(found.size(), expected.size());
    for (size_t i = 0; i < found.size(); ++i) EXPECT_EQ(found[i]->tag(), expected[i]);
}

// Coin covers x from 0 to 1 and Crate from -1 to 0, so a probe at the origin touches both. Coin
// can then be filtered out in two ways, by its layer or as a trigger.
TEST_F(PhysicsQueries, OverlapSphereFiltersByLayerAndTriggerAndReusesTheCallersVector) {
    GameObject& coin = Box("Coin", {0.5f, 0, 0}, Vec3::one, Body::Static, true);
    GameObject& crate = Box("Crate", {-0.5f, 0, 0}, Vec3::one, Body::Dynamic);
    crate.GetComponent<Rigidbody>()->SetUseGravity(false);
    coin.SetLayer(8);
    std::vector<Collider*> results;
    results.reserve(8);
    // The start of the storage is noted here. Reserving eight slots leaves ample room, so a
    // changed address at the end would mean the query had swapped the buffer instead of refilling
    // it.
    const Collider* const* storage = results.data();
    EXPECT_EQ(Physics::OverlapSphere(Vec3::zero, 0.5f, results), 2);
    EXPECT_EQ(Physics::OverlapSphere(Vec3::zero, 0.5f, results, ~Layers::Mask(8)), 1);
    EXPECT_EQ(results[0], crate.GetComponent<Collider>());
    EXPECT_EQ(Physics::OverlapSphere(Vec3::zero, 0.5f, results, Layers::Everything, false), 1);
    EXPECT_EQ(results[0]->attachedRigidbody(), crate.GetComponent<Rigidbody>());
    EXPECT_EQ(results.data(), storage);
}

// A plain TEST is used because the fixture would add a PhysicsWorld.
TEST(PhysicsWithoutWorld, QueriesLogAndFindNothing) {
    testsupport::TestWorld world;
    GameObject::Create("Wall").AddComponent<BoxCollider>();
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, -5}, {0, 0, 1})));
    EXPECT_TRUE(Physics::OverlapSphere(Vec3::zero, 10.0f).empty());
    // One error comes from each of the two queries, so adding the BoxCollider above must not log
    // one as well.
    EXPECT_EQ(world.Errors(), 2);
    EXPECT_EQ(PhysicsWorld::Current(), nullptr);
}

}  // namespace
