/*
 * Checks how a Rigidbody turns forces, drag, gravity, constraints and direct moves into velocity
 * and position. Tests place boxes through the fixture, change the body, advance the world in steps
 * of 0.02 s and compare with values worked out by hand. Tolerances are wide where the result adds
 * up over many steps, and exact where a body must not move at all. The last test runs a whole pile
 * twice in worlds of its own and compares the end positions.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using physicstest::Body;

namespace {

class PhysicsBodies : public physicstest::PhysicsTest {
protected:
    // A 2 kg body floating free: no gravity, no drag.
    Rigidbody& FreeBody(const Vector3& position = Vec3::zero) {
        GameObject& go = Box("Free", position, Vec3::one, Body::Dynamic);
        auto& rb = *go.GetComponent<Rigidbody>();
        rb.SetMass(2.0f);
        rb.SetUseGravity(false);
        rb.SetAngularDrag(0.0f);
        return rb;
    }
};

TEST_F(PhysicsBodies, ForceModesChangeVelocityAsTheyPromise) {
    struct Case {
        ForceMode mode;
        float atOnce;     // velocity right after the call
        float afterStep;  // and after one step (0.02 s)
    };
    const Case cases[] = {
        {ForceMode::Impulse, 5.0f, 5.0f},           // 10 / 2 kg
        {ForceMode::VelocityChange, 10.0f, 10.0f},  // mass ignored
        {ForceMode::Force, 0.0f, 0.1f},             // 10 / 2 kg × 0.02 s
        {ForceMode::Acceleration, 0.0f, 0.2f},      // 10 × 0.02 s
    };
    float z = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Bodies of earlier cases stay in the world, so each new one is placed 10 m further along
        // z to keep clear of them.
        Rigidbody& rb = FreeBody({0, 0, z += 10.0f});
        rb.AddForce({10, 0, 0}, c.mode);
        EXPECT_NEAR(rb.velocity().x, c.atOnce, 1e-4f);
        Steps(1);
        EXPECT_NEAR(rb.velocity().x, c.afterStep, 1e-4f);
        Steps(1);  // forces last one step only
        EXPECT_NEAR(rb.velocity().x, c.afterStep, 1e-4f);
    }
}

TEST_F(PhysicsBodies, DragSlowsABodyPerStepLikeTheReferenceEngine) {
    Rigidbody& rb = FreeBody();
    rb.SetDrag(1.0f);
    rb.SetVelocity({10, 0, 0});
    Steps(1);
    // One step leaves 10 × (1 - 0.02) = 9.8. Exponential decay would give about 9.802, which the
    // tolerance is tight enough to reject.
    EXPECT_NEAR(rb.velocity().x, 10.0f * (1.0f - 1.0f * 0.02f), 1e-3f);
}

TEST_F(PhysicsBodies, GravityMovesTheTransformOfADynamicBody) {
    GameObject& go = Box("Falling", {0, 10, 0}, Vec3::one, Body::Dynamic);
    Steps(50);  // 1 s
    // The exact fall is 4.905 m. Adding it up in 50 steps with velocity updated first gives about
    // 5.003 m, so the tolerance has to cover roughly 0.1 m.
    EXPECT_NEAR(go.transform().position().y, 10.0f - 0.5f * 9.81f, 0.15f);
    EXPECT_NEAR(go.GetComponent<Rigidbody>()->velocity().y, -9.81f, 0.05f);
}

TEST_F(PhysicsBodies, FrozenAxesStayPut) {
    struct Case {
        const char* name;
        RigidbodyConstraints constraints;
        bool xMoves, yMoves, turns;
    };
    const Case cases[] = {
        {"none", RigidbodyConstraints::None, true, true, true},
        {"position x and rotation",
         RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation, false, true, false},
        {"position y", RigidbodyConstraints::FreezePositionY, true, false, true},
        {"all", RigidbodyConstraints::FreezeAll, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& go = Box("Body", {0, 5, 0}, Vec3::one, Body::Dynamic);
        auto& rb = *go.GetComponent<Rigidbody>();
        rb.SetConstraints(c.constraints);
        rb.AddForce({5, 0, 0}, ForceMode::VelocityChange);
        rb.AddTorque({0, 0, 3}, ForceMode::VelocityChange);
        // In 0.4 s a free body drifts about 2 m in x, falls about 0.78 m and turns by more than
        // 60°, well past the limits of 0.5 m and 5° below.
        Steps(20);
        const Vector3 p = go.transform().position();
        EXPECT_EQ(std::fabs(p.x) > 0.5f, c.xMoves);
        EXPECT_EQ(std::fabs(p.y - 5.0f) > 0.5f, c.yMoves);
        EXPECT_EQ(Quat::Angle(go.transform().rotation(), Quat::identity) > 5.0f, c.turns);
        Destroy(go);
        // Destruction takes effect at the end of a tick, so this step clears the spot before the
        // next case puts its body there.
        Steps(1);
    }
}

TEST_F(PhysicsBodies, AKinematicBodyFallsOnceMadeDynamicAndHoldsWhenMadeKinematicAgain) {
    GameObject& go = Box("Runner", {0, 5, 0}, Vec3::one, Body::Kinematic);
    auto& rb = *go.GetComponent<Rigidbody>();
    Steps(20);
    EXPECT_EQ(go.transform().position().y, 5.0f);
    rb.SetIsKinematic(false);
    Steps(20);
    const float fallen = go.transform().position().y;
    // 20 steps are 0.4 s, so the fall is about 0.785 m and the speed about 3.9 m/s.
    EXPECT_NEAR(fallen, 5.0f - 0.5f * 9.81f * 0.4f * 0.4f, 0.05f);
    EXPECT_LT(rb.velocity().y, -3.0f);
    rb.SetIsKinematic(true);
    Steps(20);
    // Compared exactly: once kinematic again, the body must not keep any of its falling speed.
    EXPECT_EQ(go.transform().position().y, fallen);
}

TEST_F(PhysicsBodies, MovePositionCarriesAKinematicBodyThroughTheStep) {
    GameObject& go = Box("Lift", {0, 0, 0}, Vec3::one, Body::Kinematic);
    auto& rb = *go.GetComponent<Rigidbody>();
    rb.MovePosition({0, 1, 0});
    EXPECT_EQ(go.transform().position().y, 0.0f);
    // The body reports the target at once, while the transform stays behind until the step has
    // run.
    EXPECT_EQ(rb.position().y, 1.0f);
    Steps(1);
    EXPECT_EQ(go.transform().position().y, 1.0f);
    // The carried move counts as motion: 1 m in 0.02 s is 50 m/s, which is what lets a moved body
    // push others.
    EXPECT_NEAR(rb.velocity().y, 1.0f / 0.02f, 1e-2f);
}

TEST_F(PhysicsBodies, SettingATransformTeleportsADynamicBodyKeepingItsVelocity) {
    Rigidbody& rb = FreeBody();
    rb.SetVelocity({0, 0, 1});
    Steps(1);
    // This also puts z back to 0, wiping out the first step's 0.02 m, so the z checked below comes
    // from the second step alone.
    rb.transform().SetPosition({10, 0, 0});
    Steps(1);
    EXPECT_NEAR(rb.transform().position().x, 10.0f, 1e-5f);
    EXPECT_NEAR(rb.transform().position().z, 0.02f, 1e-4f);  // moved on at 1 m/s from its new place
}

TEST_F(PhysicsBodies, ValuesSetBeforeTheBodyIsInTheWorldAreKept) {
    GameObject& go = GameObject::Create("Piece");
    // Deactivated first, so the collider, the body and its velocity are all set while the object
    // is out of the simulation.
    go.SetActive(false);
    go.AddComponent<BoxCollider>();
    auto& rb = go.AddComponent<Rigidbody>();
    rb.SetUseGravity(false);
    rb.SetVelocity({3, 0, 0});
    go.SetActive(true);
    EXPECT_EQ(rb.velocity().x, 3.0f);
    Steps(1);
    // 3 m/s for one step of 0.02 s is 0.06 m.
    EXPECT_NEAR(go.transform().position().x, 0.06f, 1e-4f);
}

TEST_F(PhysicsBodies, TheSameSceneGivesTheSameResult) {
    // Each call builds and destroys its own world, so nothing carries over between runs. The
    // positions are copied out because the transforms die with that world.
    auto run = [] {
        testsupport::TestWorld local;
        local.engine().AddModule(std::make_unique<PhysicsWorld>());
        GameObject::Create("Ground").AddComponent<BoxCollider>(Vector3(20, 1, 20));
        std::vector<Transform*> pile;
        for (int i = 0; i < 12; ++i) {
            GameObject& go = GameObject::Create("Crate");
            // The staggered offsets and growing yaw make the crates topple and collide, so a
            // difference in the order contacts are solved has a chance to show.
            go.transform().SetPosition({0.3f * (i % 3), 1.0f + 1.1f * i, 0.2f * (i % 2)});
            go.transform().SetEulerAngles({0, 17.0f * i, 0});
            go.AddComponent<BoxCollider>();
            go.AddComponent<Rigidbody>();
            pile.push_back(&go.transform());
        }
        for (int i = 0; i < 150; ++i) local.engine().Tick(0.02f);
        std::vector<Vector3> out;
        for (Transform* t : pile) out.push_back(t->position());
        return out;
    };
    EXPECT_EQ(run(), run());
}

}  // namespace
