/*
 * Changes physics objects while the world runs and checks that the simulation follows: colliders
 * added, resized, disabled, destroyed or turned into triggers, bodies given to children, and zones
 * that alter the bodies inside them. Results are read through raycasts, through positions after a
 * number of 0.02 s steps, and through the message order in a ContactLog. Several tests compare the
 * whole log, so a missing or extra kind of message fails them too.
 */
#include <gtest/gtest.h>

#include "engine/physics/CapsuleCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using physicstest::Body;
using physicstest::ContactLog;

namespace {

class PhysicsRuntime : public physicstest::PhysicsTest {
protected:
    // Gives -1 on a miss, which no real distance can equal. The default start is 10 m before the
    // origin, so a face at z = -0.5 reads as 9.5.
    float DistanceAhead(const Vector3& from = {0, 0, -10}) {
        RaycastHit hit;
        return Physics::Raycast(Ray(from, {0, 0, 1}), hit) ? hit.distance : -1.0f;
    }
};

TEST_F(PhysicsRuntime, CollidersAddedAndRemovedTakeEffectAtOnce) {
    GameObject& wall = GameObject::Create("Wall");
    EXPECT_EQ(DistanceAhead(), -1.0f);
    auto& box = wall.AddComponent<BoxCollider>();
    EXPECT_NEAR(DistanceAhead(), 9.5f, 1e-3f);
    // No step runs between the resize and the next ray. The depth of 3 puts the near face at -1.5,
    // hence 8.5.
    box.SetSize({1, 1, 3});
    EXPECT_NEAR(DistanceAhead(), 8.5f, 1e-3f);
    wall.transform().SetLocalScale({1, 1, 2});
    Steps(1);  // a moved or scaled static collider is picked up by the step
    // Size 3 times scale 2 is 6 m deep, so the near face is at -3 and the distance is 7.
    EXPECT_NEAR(DistanceAhead(), 7.0f, 1e-3f);
    box.SetEnabled(false);
    EXPECT_EQ(DistanceAhead(), -1.0f);
    // The box is switched on again first, so that the miss at the end comes from its removal and
    // not from its being disabled.
    box.SetEnabled(true);
    Destroy(box);
    Steps(1);
    EXPECT_EQ(DistanceAhead(), -1.0f);
}

TEST_F(PhysicsRuntime, AWaterZoneSwapsItsSolidSphereForATriggerBox) {
    // What a water volume does when it starts: the sphere goes, a trigger box comes.
    GameObject& water = GameObject::Create("Water");
    water.SetTag("Water");
    auto& sphere = water.AddComponent<SphereCollider>(1.0f);
    GameObject& egg = Box("Egg", {0, 3, 0}, {0.5f, 0.5f, 0.5f}, Body::Dynamic);
    auto& log = egg.AddComponent<ContactLog>();
    // The new box is added before any step has run since the destroy, so for a moment both
    // colliders are being handled on one object.
    Destroy(sphere);
    auto& box = water.AddComponent<BoxCollider>(Vector3(1, 0.7f, 1));
    box.SetIsTrigger(true);
    Steps(60);
    EXPECT_LT(egg.transform().position().y, -2.0f);  // fell through
    // A CollisionEnter here would mean the solid sphere was still in place when the egg arrived.
    EXPECT_EQ(log.Text(), "TriggerEnter:Water TriggerStay:Water* TriggerExit:Water");
}

TEST_F(PhysicsRuntime, SwitchingTriggerTurnsAFloorIntoAZone) {
    GameObject& floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    GameObject& crate = Box("Crate", {0, 0.5f, 0}, Vec3::one, Body::Dynamic);
    auto& log = crate.AddComponent<ContactLog>();
    // The crate starts exactly on the floor's top at y = 0, so these steps show that it rests
    // there before the switch.
    Steps(10);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
    floor.GetComponent<Collider>()->SetIsTrigger(true);
    Steps(60);
    EXPECT_LT(crate.transform().position().y, -2.0f);
    // The switch must close the collision with an exit before the trigger messages start. The
    // final exit comes once the crate is below the floor's underside at y = -1.
    EXPECT_EQ(
        log.Text(),
        "CollisionEnter:Floor CollisionStay:Floor* CollisionExit:Floor TriggerEnter:Floor TriggerStay:Floor* "
        "TriggerExit:Floor");
}

TEST_F(PhysicsRuntime, AChildColliderJoinsItsParentsBody) {
    Box("Ground", {0, -0.5f, 0}, {10, 1, 10});
    GameObject& runner = GameObject::Create("Runner");
    runner.transform().SetPosition({0, 3, 0});
    auto& rb = runner.AddComponent<Rigidbody>();
    GameObject& feet = GameObject::Create("Feet", &runner.transform());
    feet.transform().SetLocalPosition({0, -1, 0});
    auto& capsule = feet.AddComponent<CapsuleCollider>(0.25f, 1.0f);
    Steps(80);
    // It rests on the capsule's lower end, 1.5 m below the runner's origin.
    EXPECT_NEAR(runner.transform().position().y, 1.5f, 0.05f);
    // The capsule's own object has no body, so it must find the one on its parent.
    EXPECT_EQ(capsule.attachedRigidbody(), &rb);
}

TEST_F(PhysicsRuntime, ABodyGivenToAChildLeavesTheParentBehind) {
    // Egg shell pieces: children of a kinematic egg each get a dynamic body and an impulse.
    GameObject& egg = GameObject::Create("Egg");
    egg.transform().SetPosition({0, 5, 0});
    egg.AddComponent<Rigidbody>().SetIsKinematic(true);
    GameObject& piece = GameObject::Create("Piece", &egg.transform());
    piece.AddComponent<BoxCollider>(Vector3(0.3f));
    Steps(5);
    // With no body of its own, the piece is part of the kinematic egg and must not fall.
    EXPECT_EQ(piece.transform().position().y, 5.0f);
    // From here the piece's collider must belong to this new body, as the last check confirms,
    // although the piece remains a child of the egg.
    auto& rb = piece.AddComponent<Rigidbody>();
    rb.AddForce({3, 4, 0}, ForceMode::Impulse);
    Steps(30);
    EXPECT_EQ(egg.transform().position().y, 5.0f);
    EXPECT_GT(piece.transform().position().x, 1.0f);
    EXPECT_EQ(piece.GetComponent<Collider>()->attachedRigidbody(), &rb);
}

TEST_F(PhysicsRuntime, ZonesChangeGravityAndDragOfBodiesInside) {
    // A zero-gravity room: entering turns gravity off and adds drag; leaving restores both.
    struct ZeroGravity final : Component {
        void OnTriggerEnter(Collider& other) override {
            // A collider may have no body, so the pointer is tested before use.
            if (Rigidbody* rb = other.attachedRigidbody()) {
                rb->SetUseGravity(false);
                rb->SetDrag(0.5f);
            }
        }
        void OnTriggerExit(Collider& other) override {
            if (Rigidbody* rb = other.attachedRigidbody()) {
                rb->SetUseGravity(true);
                rb->SetDrag(0.0f);
            }
        }
    };
    GameObject& room = Box("Room", {0, 0, 0}, {4, 4, 4}, Body::Static, true);
    room.AddComponent<ZeroGravity>();
    GameObject& egg = Box("Egg", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, Body::Dynamic);
    auto& rb = *egg.GetComponent<Rigidbody>();
    Steps(20);
    EXPECT_FALSE(rb.useGravity());
    // Gravity pulled for the step before the zone heard of it; since then only drag acts.
    EXPECT_GT(egg.transform().position().y, -0.2f);
    EXPECT_GT(rb.velocity().y, -0.3f);
    // The egg must travel 2.25 m to clear the room, half the room plus half its own size. At 10
    // m/s with light drag that takes about a quarter of a second, and the rest of the 40 steps,
    // 0.8 s in total, lets restored gravity pull it down.
    rb.AddForce({0, 0, 10}, ForceMode::VelocityChange);
    Steps(40);
    EXPECT_TRUE(rb.useGravity());
    EXPECT_EQ(rb.drag(), 0.0f);
    EXPECT_LT(egg.transform().position().y, -0.3f);
}

}  // namespace
