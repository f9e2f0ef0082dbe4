/*
 * Checks how a ThrustEngine pushes a rigidbody: first its plain thrust along the engine's own up,
 * then its hover mode above ground. The tests build the bodies and set the engine's fields before
 * the first step, so that step already works with boundObject and the stored share. The hover
 * cases run one body through a table of heights, mounts and speeds, and read the push as the
 * difference in vertical speed to a twin without an engine.
 */
#include "game/level/zones/ThrustEngine.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "tests/game/level/zones/ZoneFixture.h"

using namespace ovorun;
using engine::Vector3;
using zonetest::Near;
using zonetest::ZoneTest;

namespace {

// Has to equal the tick length in ZoneTest::Steps, because the expected speeds are acceleration ×
// one step: 10 × 0.02 = 0.2 m/s.
constexpr float kDt = 0.02f;

class ZoneThrustEngineTest : public ZoneTest {};

TEST_F(ZoneThrustEngineTest, PushesItsBodyAlongTheEnginesUp) {
    engine::Rigidbody& hull = MakeBall({0, 5, 0}, 12.5f);
    engine::GameObject& nozzle = engine::GameObject::Create("Nozzle", &hull.transform());
    nozzle.transform().SetLocalEulerAngles({0, 0, 90});
    ThrustEngine& thrust = nozzle.AddComponent<ThrustEngine>();
    thrust.boundObject = &hull;

    Steps(1);
    EXPECT_EQ(thrust.thruster.get(), &hull);
    // 500 N × 25 % on 12.5 kg is 10 m/s² along the nozzle's up, world -x.
    EXPECT_TRUE(Near(hull.velocity(), {-10.0f * kDt, 0, 0}));

    thrust.SetEnabled(false);
    Steps(2);
    EXPECT_TRUE(Near(hull.velocity(), {-10.0f * kDt, 0, 0})) << "switched off, it pushes no more";
}

TEST_F(ZoneThrustEngineTest, WithoutABodyItStaysOff) {
    ThrustEngine& thrust = engine::GameObject::Create("Loose").AddComponent<ThrustEngine>();
    Steps(2);
    EXPECT_TRUE(thrust.forceDisableThruster);
    EXPECT_FALSE(thrust.thruster);
}

struct HoverCase {
    std::string name;
    float height;        // of the body above the ground's top
    float mount;         // of the engine above the body's centre
    Vector3 velocity;    // of the body as the step begins
    float storedPerc;    // lastHoverPerc before the step
    float expectedPerc;  // after it
    bool pushed;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// HoverCase; without it a failure would print the raw bytes of the case.
void PrintTo(const HoverCase& c, std::ostream* os) {
    *os << c.name;
}

class ZoneHoverTest : public ZoneTest, public ::testing::WithParamInterface<HoverCase> {};

// The hovering body is compared with a twin that has the same mass, drag and start but no engine:
// what the engine adds is maxPower × lastHoverPerc as an upward acceleration over the step.
TEST_P(ZoneHoverTest, PushesUpOnlyWithGroundWithinHoverDistance) {
    const HoverCase& c = GetParam();
    engine::GameObject& ground = engine::GameObject::Create("Ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<engine::BoxCollider>(Vector3(20, 1, 20));

    engine::Rigidbody& body = MakeBall({0, c.height, 0}, 2.0f, true);
    body.SetVelocity(c.velocity);
    engine::GameObject* mount = &body.gameObject();
    if (c.mount != 0.0f) {
        mount = &engine::GameObject::Create("Mount", &body.transform());
        mount->transform().SetLocalPosition({0, c.mount, 0});
    }
    ThrustEngine& thrust = mount->AddComponent<ThrustEngine>();
    thrust.boundObject = &body;
    thrust.hoverMode = true;
    thrust.lastHoverPerc = c.storedPerc;

    // The ground reaches only from x = -10 to 10, so the twin at x = 100 has nothing below it. Its
    // drag is set by hand to the values hovering gives the body, so gravity and drag cancel out in
    // the comparison.
    engine::Rigidbody& twin = MakeBall({100, c.height, 0}, 2.0f, true);
    twin.SetVelocity(c.velocity);
    twin.SetDrag(0.2f);
    twin.SetAngularDrag(0.2f);

    // One step only: after a push the two bodies differ in speed, and a further step would no
    // longer start from the velocity in the case.
    Steps(1);
    EXPECT_FLOAT_EQ(body.drag(), 0.2f) << "hovering, drag is mass / 10";
    EXPECT_FLOAT_EQ(body.angularDrag(), 0.2f);
    EXPECT_FLOAT_EQ(thrust.lastHoverPerc, c.expectedPerc);
    const float added = body.velocity().y - twin.velocity().y;
    // A share of 0.1 adds 500 × 0.1 × 0.02 = 1 m/s, whatever the mass. AtRestNeverMoved counts as
    // pushed, but its share of 0 adds nothing.
    EXPECT_NEAR(added, c.pushed ? 500.0f * c.expectedPerc * kDt : 0.0f, 0.01f);
}

// In ItsOwnBodyIsNoGround the engine sits 1 above the centre of a ball of radius 0.25, so the
// ball's top is 0.75 below it. That is nearer than the 1.5 at which FallingStoresItsSpeed still
// hovers, so the body itself has to be ignored.
INSTANTIATE_TEST_SUITE_P(
    Zone, ZoneHoverTest,
    ::testing::Values(HoverCase{"AtRestNeverMoved", 1.0f, 0.0f, {0, 0, 0}, 0.0f, 0.0f, true},
                      HoverCase{"FallingStoresItsSpeed", 1.5f, 0.0f, {0, -5, 0}, 0.0f, 0.1f, true},
                      HoverCase{"SlowKeepsTheStoredShare", 1.0f, 0.0f, {0, -0.4f, 0}, 0.1f, 0.1f, true},
                      HoverCase{"GroundAtHoverDistanceOrFarther", 2.2f, 0.0f, {0, -5, 0}, 0.0f, 0.0f, false},
                      HoverCase{"NothingBelow", 30.0f, 0.0f, {0, -5, 0}, 0.3f, 0.3f, false},
                      HoverCase{"ItsOwnBodyIsNoGround", 30.0f, 1.0f, {0, -5, 0}, 0.3f, 0.3f, false},
                      HoverCase{"MountedAboveTheBody", 1.0f, 0.5f, {0, -5, 0}, 0.0f, 0.1f, true}),
    [](const ::testing::TestParamInfo<HoverCase>& info) { return info.param.name; });

}  // namespace
