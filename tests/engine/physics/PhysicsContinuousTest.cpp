/*
 * Sends a 0.1 m sphere along z at 4 m per 0.02 s step and checks that continuous detection neither
 * skips a thin trigger nor lets the sphere through a thin wall. The trigger test runs once with a
 * velocity and once with a kinematic body moved by hand, and reads what a ContactLog on both
 * objects wrote. The wall test judges by the final position alone.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using physicstest::Body;
using physicstest::ContactLog;

namespace {

class PhysicsContinuous : public physicstest::PhysicsTest {};

// 200 m/s is 4 m per step: without sweeping, a 0.1 m trigger between two steps is never seen.
TEST_F(PhysicsContinuous, AFastBodyStillEntersAThinTriggerItCrosses) {
    struct Case {
        const char* name;
        bool kinematic;
    };
    for (const Case& c : {Case{"kicked dynamic body", false}, Case{"kinematic body moved far", true}}) {
        SCOPED_TRACE(c.name);
        // A world per case keeps the first case's Bonus and Boss out of the second.
        testsupport::TestWorld local;
        local.engine().AddModule(std::make_unique<PhysicsWorld>());
        GameObject& bonus = GameObject::Create("Bonus");
        bonus.SetTag("Bonus");
        bonus.AddComponent<BoxCollider>(Vector3(4, 4, 0.1f)).SetIsTrigger(true);
        GameObject& boss = GameObject::Create("Boss");
        boss.SetTag("Boss");
        boss.transform().SetPosition({0, 0, -10});
        boss.AddComponent<SphereCollider>(0.1f);
        auto& rb = boss.AddComponent<Rigidbody>();
        rb.SetUseGravity(false);
        rb.SetIsKinematic(c.kinematic);
        rb.SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
        if (!c.kinematic) rb.SetVelocity({0, 0, 200});
        auto& bossLog = boss.AddComponent<ContactLog>();
        auto& bonusLog = bonus.AddComponent<ContactLog>();
        // From z = -10 the steps end at -6, -2, 2 and so on up to 14, so the trigger at 0 lies
        // between the second and third stops, and later steps leave time for the exit.
        for (int i = 0; i < 6; ++i) {
            if (c.kinematic) boss.transform().Translate({0, 0, 4}, Space::World);
            local.engine().Tick(0.02f);
        }
        EXPECT_GT(boss.transform().position().z, 5.0f);
        // No TriggerStay is expected: the crossing step already ends beyond the trigger, so the
        // exit follows the enter directly.
        EXPECT_EQ(bossLog.Text(), "TriggerEnter:Bonus TriggerExit:Bonus");
        EXPECT_EQ(bonusLog.Text(), "TriggerEnter:Boss TriggerExit:Boss");
    }
}

TEST_F(PhysicsContinuous, AFastBodyDoesNotTunnelThroughAThinWall) {
    Box("Wall", {0, 0, 0}, {4, 4, 0.1f});
    GameObject& ball = GameObject::Create("Ball");
    ball.transform().SetPosition({0, 0, -10});
    ball.AddComponent<SphereCollider>(0.1f);
    auto& rb = ball.AddComponent<Rigidbody>();
    rb.SetUseGravity(false);
    rb.SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
    rb.SetVelocity({0, 0, 200});
    Steps(10);
    // Unstopped, ten steps would bring the ball to z = 30, so a negative z means the wall held it.
    EXPECT_LT(ball.transform().position().z, 0.0f);
}

}  // namespace
