/*
 * Checks what zones do to a body's state rather than to its speed alone: drag, angular drag and
 * gravity on entry and exit, the collider Water builds for itself, and which bodies Wind pushes
 * and how often. Each test sets up its objects first and then steps the physics, since entry, exit
 * and pushes show only after steps. Leaving a zone is done by moving the ball to x = 40, far
 * beyond a volume that reaches about 5 from the origin.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/level/obstacles/InteractableItem.h"
#include "game/level/zones/Water.h"
#include "game/level/zones/Wind.h"
#include "game/level/zones/ZeroGravity.h"
#include "tests/game/level/zones/ZoneFixture.h"

using namespace ovorun;
using engine::Vector3;
using zonetest::Near;
using zonetest::ZoneTest;

namespace {

struct BodyState {
    float drag;
    float angularDrag;
    bool useGravity;
};

// The zone name both picks the zone type in the test and becomes the test's name; a name other
// than "Water" builds a ZeroGravity.
struct StateCase {
    std::string zone;
    BodyState inside;
    BodyState outside;
};
void PrintTo(const StateCase& c, std::ostream* os) {
    *os << c.zone;
}

class ZoneBodyStateTest : public ZoneTest, public ::testing::WithParamInterface<StateCase> {};

// The body starts with drag 3, angular drag 1 and gravity: what it had before does not come back.
TEST_P(ZoneBodyStateTest, SetsTheBodyOnEntryAndResetsItOnExit) {
    const StateCase& c = GetParam();
    if (c.zone == "Water")
        MakeZone<Water>();
    else
        MakeZone<ZeroGravity>();
    engine::Rigidbody& ball = MakeBall({0, 0, 0}, 1.0f, true);
    ball.SetDrag(3.0f);
    ball.SetAngularDrag(1.0f);

    Steps(3);
    EXPECT_FLOAT_EQ(ball.drag(), c.inside.drag);
    EXPECT_FLOAT_EQ(ball.angularDrag(), c.inside.angularDrag);
    EXPECT_EQ(ball.useGravity(), c.inside.useGravity);

    // Water takes drag from 3 to 1 inside and to 0 outside, so a zone that restored the earlier 3
    // would fail here.
    ball.MovePosition({40, 0, 0});
    Steps(2);
    EXPECT_FLOAT_EQ(ball.drag(), c.outside.drag);
    EXPECT_FLOAT_EQ(ball.angularDrag(), c.outside.angularDrag);
    EXPECT_EQ(ball.useGravity(), c.outside.useGravity);
}

INSTANTIATE_TEST_SUITE_P(Zone, ZoneBodyStateTest,
                         ::testing::Values(StateCase{"Water", {1.0f, 2.0f, true}, {0.0f, 0.05f, true}},
                                           StateCase{"ZeroGravity", {0.5f, 1.0f, false}, {0.0f, 1.0f, true}}),
                         [](const ::testing::TestParamInfo<StateCase>& info) { return info.param.zone; });

TEST_F(ZoneTest, ZeroGravityLetsABodyDriftAndFallAgainOutside) {
    MakeZone<ZeroGravity>();
    engine::Rigidbody& ball = MakeBall({0, 0, 0}, 1.0f, true);
    Steps(1);
    // Clears any fall picked up in the first step, in which the zone only starts and finds the
    // ball; from here on a speed other than zero would mean gravity still acts.
    ball.SetVelocity({0, 0, 0});
    Steps(5);
    EXPECT_TRUE(Near(ball.velocity(), {0, 0, 0}));

    ball.MovePosition({40, 0, 0});
    // With gravity near 9.8 m/s² a step adds about 0.2 m/s, so three falling steps out of the six
    // are enough to pass 0.5.
    Steps(6);
    EXPECT_LT(ball.velocity().y, -0.5f) << "falls once it is out";
}

TEST_F(ZoneTest, WaterReplacesARoundColliderWithItsTriggerBox) {
    // Built by hand because MakeZone would add a box collider, and this case needs a sphere as the
    // only one.
    engine::GameObject& go = engine::GameObject::Create("Pool");
    go.AddComponent<engine::SphereCollider>(3.0f);
    go.AddComponent<Water>();
    Steps(1);

    EXPECT_EQ(go.GetComponent<engine::SphereCollider>(), nullptr);
    auto* box = go.GetComponent<engine::BoxCollider>();
    // An assert rather than an expect, as the lines below dereference box.
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger());
    EXPECT_TRUE(Near(box->size(), {1.0f, 0.7f, 1.0f}));
    EXPECT_FLOAT_EQ(go.GetComponent<Water>()->pressure, 0.3f);
}

TEST_F(ZoneTest, ABodyWithTwoCollidersIsPushedOncePerStep) {
    MakeZone<Wind>();
    engine::Rigidbody& ball = MakeBall({0, 0, 0});
    engine::GameObject& fin = engine::GameObject::Create("Fin", &ball.transform());
    fin.AddComponent<engine::BoxCollider>(Vector3(0.2f));

    // The entry step gives no push; the two after it give 0.3 m/s each, 0.6 in all. A push for
    // each collider would make it 1.2.
    Steps(1);
    Steps(2);
    EXPECT_TRUE(Near(ball.velocity(), {0, 0.6f, 0}));
}

TEST_F(ZoneTest, OnlyMarkedBodiesWhenAsked) {
    MakeZone<Wind>().onlyAffectInteractableItems = true;
    // Both balls lie inside the volume and have no gravity, so the InteractableItem component
    // alone accounts for the difference in their speeds.
    engine::Rigidbody& plain = MakeBall({-2, 0, 0});
    engine::Rigidbody& marked = MakeBall({2, 0, 0});
    marked.gameObject().AddComponent<InteractableItem>();

    Steps(3);
    EXPECT_TRUE(Near(plain.velocity(), {0, 0, 0}));
    EXPECT_TRUE(Near(marked.velocity(), {0, 0.6f, 0}));
}

}  // namespace
