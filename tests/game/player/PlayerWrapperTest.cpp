/*
 * Turns a wrapper that starts at yaw 30, either through its trigger callback or by calling
 * RotateHandler directly, then steps the test world and reads the yaw back. A listener registered
 * in the fixture's constructor collects the PlayerRotate payloads, so a test can check both the
 * turn and the event that goes with it. OnTriggerEnter is called by hand, so no collision has to
 * be simulated.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Delegate.h"
#include "engine/math/Math.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/player/PlayerWrapper.h"
#include "tests/support/TestWorld.h"

using namespace ovorun;
using engine::GameObject;
namespace Quat = engine::Quat;

namespace {

// Stands in for the camera: keeps every PlayerRotate payload it hears.
class RotateListener : public engine::Component {
public:
    void OnRotate(const EventParam& param) { heard.push_back(param); }
    std::vector<EventParam> heard;
};

class PlayerWrapperTest : public ::testing::Test {
protected:
    PlayerWrapperTest() {
        wrapper.rotateSmoothTime = 0.3f;
        // Starting away from zero separates an absolute turn to -45 from a relative one, which
        // would end at 30 - 45 = -15.
        wrapper.transform().SetRotation(Quat::Euler(0.0f, 30.0f, 0.0f));
        RegisterListener(&camera, GameEvent::PlayerRotate, engine::Bind<&RotateListener::OnRotate>(&camera));
    }
    // A trigger box the wrapper runs into, tagged `tag`.
    engine::Collider& Gate(const char* tag) {
        GameObject& gate = GameObject::Create("Gate");
        gate.SetTag(tag);
        auto& box = gate.AddComponent<engine::BoxCollider>();
        box.SetIsTrigger(true);
        return box;
    }
    // Signed yaw: an Euler angle of 315 reads as -45, so the tests can compare on both sides of
    // zero.
    float Yaw() const { return engine::Mathf::DeltaAngle(0.0f, wrapper.transform().eulerAngles().y); }

    // Members initialise in declaration order, so the world must stay above the two objects
    // created in the initialisers below.
    testsupport::TestWorld world;
    PlayerWrapper& wrapper = GameObject::Create("PlayerWrapper").AddComponent<PlayerWrapper>();
    RotateListener& camera = GameObject::Create("Camera").AddComponent<RotateListener>();
};

TEST_F(PlayerWrapperTest, CheckpointTurnsToAbsoluteYawMinus45OverTheSmoothTime) {
    wrapper.OnTriggerEnter(Gate("Checkpoint"));

    ASSERT_EQ(camera.heard.size(), 1u);
    ASSERT_TRUE(camera.heard[0].IsFloat());
    EXPECT_FLOAT_EQ(camera.heard[0].AsFloat(), 0.3f);

    world.RunFor(0.15f);
    EXPECT_LT(Yaw(), 30.0f);
    EXPECT_GT(Yaw(), -45.0f);

    // 0.15 + 0.2 = 0.35 s, just past the smooth time of 0.3.
    world.RunFor(0.2f);
    EXPECT_TRUE(Quat::Approximately(wrapper.transform().rotation(), Quat::Euler(0.0f, -45.0f, 0.0f)))
        << "yaw " << Yaw();
}

TEST_F(PlayerWrapperTest, OtherTriggersNeitherTurnNorPost) {
    for (const char* tag : {"Untagged", "Obstacle", "checkpoint"}) {
        SCOPED_TRACE(tag);
        wrapper.OnTriggerEnter(Gate(tag));
        world.RunFor(0.4f);
        EXPECT_TRUE(camera.heard.empty());
        EXPECT_NEAR(Yaw(), 30.0f, 1e-3f);
    }
}

TEST_F(PlayerWrapperTest, ANewTurnReplacesTheRunningOne) {
    // Cut off halfway, at 0.15 of 0.3 s. A first turn still running would pull the yaw away from
    // 90.
    wrapper.RotateHandler(-45.0f);
    world.RunFor(0.15f);
    wrapper.RotateHandler(90.0f);
    world.RunFor(0.6f);

    EXPECT_EQ(camera.heard.size(), 2u);
    EXPECT_TRUE(Quat::Approximately(wrapper.transform().rotation(), Quat::Euler(0.0f, 90.0f, 0.0f)))
        << "yaw " << Yaw();
}

}  // namespace
