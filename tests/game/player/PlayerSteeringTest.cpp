/*
 * Checks how the runner moves: forward with its wrapper, sideways within a band, leaning into the
 * turn, over bridges and through jumps. The stick sets a sideways target, each step closes part of
 * the gap to it, and zones change the band, the speed or the kind of body. Some tests run whole
 * frames through the world, while others call Movement once to measure a single step. Zones are
 * handed straight to OnTriggerEnter or OnTriggerExit, but landings come from real contacts with
 * solid boxes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "tests/game/player/PlayerFixture.h"

using ovorun::GameState;
using ovorun::PlayerController;
namespace Quat = engine::Quat;
namespace Vec3 = engine::Vec3;

namespace {

// Length of one frame, used both as the step for Movement and as the tolerance on event times.
constexpr float kDt = 1.0f / 60.0f;

class PlayerSteeringTest : public playertest::PlayerTest {
protected:
    // A gamepad stick standing in for the drag: read from the next frame on, kept until set again.
    void Stick(float h) {
        engine::Input::Current()->SetAxisValue("Horizontal", h);
        // The new value counts only from the next frame, so one is run here. In Play that frame
        // already steers, and callers have to count it.
        world.Frames(1);
    }
    // Local to the wrapper, so neither the run forward nor the wrapper's yaw changes it.
    float X() const { return player->transform().localPosition().x; }
    void PlaceAt(float x) {
        engine::Vector3 p = player->transform().localPosition();
        p.x = x;
        player->transform().SetLocalPosition(p);
    }
    // A zone the runner is told it entered, far from anything the physics could touch.
    engine::Collider& Zone(const char* tag) {
        engine::GameObject& go = engine::GameObject::Create(tag);
        go.SetTag(tag);
        go.transform().SetPosition({0.0f, -1000.0f, 0.0f});
        auto& box = go.AddComponent<engine::BoxCollider>();
        box.SetIsTrigger(true);
        return box;
    }
    // A solid box whose top face is at `top`, under the runner.
    void Ground(const char* tag, float top) {
        engine::GameObject& go = engine::GameObject::Create(tag);
        go.SetTag(tag);
        // The box is 1 high and placed by its centre, so a top at -0.3 puts the centre at -0.8.
        go.transform().SetPosition({0.0f, top - 0.5f, 0.0f});
        go.AddComponent<engine::BoxCollider>(engine::Vector3(40.0f, 1.0f, 40.0f));
    }
    // An angle without a sign: leaning left and leaning right give the same number, so a test that
    // cares about the side has to compare rotations.
    static float Lean(const engine::GameObject& model) {
        return Quat::Angle(model.transform().localRotation(), Quat::identity);
    }
};

TEST_F(PlayerSteeringTest, RunsAlongTheWrapperForwardOnlyInPlay) {
    struct Case {
        GameState state;
        float yaw;
        engine::Vector3 after30Frames;  // runSpeed 12 for half a second
    };
    // At speed 12, 30 frames of 1/60 s cover 6 units. A yaw of 90 degrees turns forward from z to
    // x, so the same 6 appear on the other axis.
    for (const Case& c : {Case{GameState::PrePlay, 0.0f, Vec3::zero}, Case{GameState::Play, 0.0f, {0, 0, 6}},
                          Case{GameState::Play, 90.0f, {6, 0, 0}}}) {
        SCOPED_TRACE(testing::Message() << ovorun::ToString(c.state) << " yaw " << c.yaw);
        wrapper->SetPositionAndRotation(Vec3::zero, Quat::Euler(0.0f, c.yaw, 0.0f));
        SetState(c.state);
        world.Frames(30);
        EXPECT_TRUE(Vec3::Approximately(wrapper->position(), c.after30Frames, 1e-3f));
        // Leaves Play, so the next case enters it afresh.
        SetState(GameState::PrePlay);
    }
}

TEST_F(PlayerSteeringTest, BandNarrowsAsTheWrapperGrows) {
    struct Case {
        float scale;
        float limit;
    };
    player->horizonSpeed = 60.0f;  // a unit of target per frame, so the band edge comes quickly
    SetState(GameState::Play);
    // Going from scale 1 to 2 takes one unit off the band on either side.
    for (const Case& c : {Case{1.0f, 5.75f}, Case{2.0f, 4.75f}}) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale);
        wrapper->SetLocalScale(engine::Vector3(c.scale));
        Stick(1.0f);
        // Far from the edge a frame moves the runner by 0.2, a fifth of the unit ahead. Crossing
        // the band takes some 55 frames, and after that the remaining gap shrinks by a fifth per
        // frame, so 120 frames end well within the tolerance.
        world.Frames(120);
        EXPECT_NEAR(X(), c.limit, 1e-3f);
        Stick(-1.0f);
        world.Frames(120);
        EXPECT_NEAR(X(), -c.limit, 1e-3f);
        EXPECT_FLOAT_EQ(player->leftLimit, -c.limit);
        EXPECT_FLOAT_EQ(player->rightLimit, c.limit);
    }
}

TEST_F(PlayerSteeringTest, EachFrameClosesAtMostAFifthOfTheGapToTheTarget) {
    struct Case {
        float horizonSpeed;
        float x;  // after one frame from the centre with the stick full right
    };
    Stick(1.0f);
    // Target min(speed × dt, 5.75), weight min(speed × dt, 0.2).
    for (const Case& c : {Case{6.0f, 0.1f * 0.1f}, Case{12.0f, 0.2f * 0.2f}, Case{60.0f, 1.0f * 0.2f},
                          Case{600.0f, 5.75f * 0.2f}}) {
        SCOPED_TRACE(testing::Message() << "horizonSpeed " << c.horizonSpeed);
        // Back to the centre for each case, as the expected x is that of a single step from 0.
        PlaceAt(0.0f);
        player->horizonSpeed = c.horizonSpeed;
        // Called directly so that exactly one step is taken. At 12 the target and the weight are
        // both 0.2, giving 0.04; at 600 they are capped at 5.75 and 0.2, giving 1.15.
        player->Movement(kDt);
        EXPECT_NEAR(X(), c.x, 1e-5f);
    }
}

TEST_F(PlayerSteeringTest, LeanIsAtMostSixtyDegreesOfEggRollOrFortyOfCreatureYaw) {
    struct Case {
        bool creature;
        float stick;
        engine::Quaternion lean;
    };
    player->horizonSpeed = 60.0f;  // far past the 60° clamp while steering
    SetState(GameState::Play);
    for (const Case& c : {Case{false, 1.0f, Quat::AngleAxis(-60.0f, Vec3::forward)},
                          Case{false, -1.0f, Quat::AngleAxis(60.0f, Vec3::forward)},
                          Case{true, 1.0f, Quat::AngleAxis(40.0f, Vec3::up)}}) {
        SCOPED_TRACE(testing::Message() << (c.creature ? "creature" : "egg") << " stick " << c.stick);
        // Selects the model that leans: the egg while false, the creature once true.
        PlayerController::FirstEvolve = c.creature;
        engine::GameObject& leaning = c.creature ? *player->character : *player->eggVisual;
        engine::GameObject& still = c.creature ? *player->eggVisual : *player->character;
        // The egg is still tilted from the cases before when the creature's turn comes, so the
        // model that must not move is set upright first.
        still.transform().SetLocalRotation(Quat::identity);
        // Starts on the side away from the stick to leave room for steering. The 21 frames that
        // follow, at 0.2 each, cover about 4.2 units, so the band edge is never reached and the
        // lean stays at its full angle.
        PlaceAt(-5.0f * c.stick);
        Stick(c.stick);
        world.Frames(20);
        // The angle is 60 for the creature too, although its model turns by only 40.
        EXPECT_FLOAT_EQ(player->angle, 60.0f * c.stick);
        EXPECT_TRUE(Quat::Approximately(leaning.transform().localRotation(), c.lean, 0.01f))
            << Lean(leaning) << " degrees";
        EXPECT_FLOAT_EQ(Lean(still), 0.0f);
    }
}

TEST_F(PlayerSteeringTest, AfterOffControllerTheDragIsIgnoredAndTheLeanHalvesEachFrame) {
    player->horizonSpeed = 60.0f;
    SetState(GameState::Play);
    PlaceAt(-5.0f);
    Stick(1.0f);
    world.Frames(10);
    // Read before the zone, which adds 15 to whatever the speed was.
    const float speed = player->runSpeed;

    player->OnTriggerEnter(Zone("OffController"));
    EXPECT_FLOAT_EQ(player->runSpeed, speed + 15.0f);
    float lean = Lean(*player->eggVisual);
    // The halving needs a clear lean to start from. From 60 degrees the four frames would give 30,
    // 15, 7.5 and 3.75.
    ASSERT_GT(lean, 50.0f);
    for (int frame = 1; frame <= 4; ++frame) {
        SCOPED_TRACE(frame);
        world.Frames(1);
        EXPECT_NEAR(Lean(*player->eggVisual), lean / 2.0f, 1e-2f);
        EXPECT_EQ(player->angle, 0.0f);
        // Measured again on each pass, so every frame is compared with the one before it and
        // rounding does not add up.
        lean = Lean(*player->eggVisual);
    }
    // The stick is still full right, yet the runner is centred.
    world.RunFor(1.3f);
    EXPECT_NEAR(X(), 0.0f, 1e-4f);
}

TEST_F(PlayerSteeringTest, ASpeedZoneLastsTwoSecondsAndASecondOneMeanwhileIsIgnored) {
    const float speed = player->runSpeed;
    player->ChangeSpeed(2.0f);
    EXPECT_TRUE(player->trail->activeSelf());
    world.RunFor(1.0f);
    player->ChangeSpeed(3.0f);
    // Still twice the first speed: the second factor neither replaces the first nor multiplies it.
    EXPECT_FLOAT_EQ(player->runSpeed, speed * 2.0f);

    // About 2.05 s after the first call. Had the ignored call restarted the time, the higher speed
    // would last until 3 s.
    world.RunFor(1.05f);
    EXPECT_FLOAT_EQ(player->runSpeed, speed);
    EXPECT_FALSE(player->_isSpeedChange);
    EXPECT_FALSE(player->trail->activeSelf());
}

TEST_F(PlayerSteeringTest, BridgeZonesCloseTheHalfOfTheRoadAwayFromTheDeck) {
    constexpr float L = 5.75f;
    struct Case {
        const char* name;
        std::vector<const char*> entered;
        float left, right;
    };
    // Ahead of a bridge the band is the half opposite to it. On the deck it is the bridge's own
    // side, starting at 1 and not at the centre.
    const Case cases[] = {
        {"approaching a right bridge", {"BridgeWrapperRight"}, -L, 0.0f},
        {"approaching a left bridge", {"BridgeWrapperLeft"}, 0.0f, L},
        {"on a right deck", {"BridgeWrapperRight", "SpecialRoadIN"}, 1.0f, L},
        {"on a left deck", {"BridgeWrapperLeft", "SpecialRoadIN"}, -L, -1.0f},
    };
    Stick(1.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* tag : c.entered) player->OnTriggerEnter(Zone(tag));
        PlaceAt(0.5f);
        player->Movement(kDt);
        EXPECT_FLOAT_EQ(player->leftLimit, c.left);
        EXPECT_FLOAT_EQ(player->rightLimit, c.right);
        // The start at 0.5 lies outside some of these bands, and one step closes only part of the
        // gap. The check therefore allows any place from the start to the band: with a right limit
        // of 0, x may still be up to 0.5.
        EXPECT_GE(X(), std::min(c.left, 0.5f));
        EXPECT_LE(X(), std::max(c.right, 0.5f));

        // Leaving the bridge's zone opens the whole road again.
        player->OnTriggerExit(Zone(player->rightBridge ? "BridgeWrapperRight" : "BridgeWrapperLeft"));
        player->Movement(kDt);
        EXPECT_FLOAT_EQ(player->leftLimit, -L);
        EXPECT_FLOAT_EQ(player->rightLimit, L);
        // Cleared by hand, so the next case doesn't begin on a deck.
        player->_onBridge = false;
    }
}

TEST_F(PlayerSteeringTest, EnteringADeckMakesTheBodyPhysicalAndLandingOnItPicksTheSide) {
    player->OnTriggerEnter(Zone("BridgeWrapperLeft"));
    player->OnTriggerEnter(Zone("SpecialRoadIN"));
    EXPECT_FALSE(player->rigid->isKinematic());
    player->_onBridge = false;  // so the landing is what sets it

    // The zone entered was on the left but this deck is tagged as the right one, so the checks
    // below show that the landing decides the side.
    Ground("SpecialRoadRight", -0.3f);
    world.RunFor(1.0f);
    EXPECT_TRUE(player->_onBridge);
    EXPECT_TRUE(player->rightBridge);
    Stick(1.0f);
    // The limits are worked out during a step, so one is taken before they are read.
    player->Movement(kDt);
    EXPECT_FLOAT_EQ(player->leftLimit, 1.0f);
    EXPECT_FLOAT_EQ(player->rightLimit, 5.75f);
}

TEST_F(PlayerSteeringTest, AJumpIsAnImpulseUpThenACounterImpulseHalfASecondLater) {
    engine::Rigidbody& body = *player->rigid;
    const float mass = body.mass();
    const float start = engine::Time::time();
    player->JumpForce();
    EXPECT_FALSE(body.isKinematic());
    EXPECT_TRUE(body.useGravity());
    EXPECT_FALSE(player->_isGround);
    EXPECT_FALSE(Creature().GetBool(ovorun::PlayerAnim::IsGround));
    EXPECT_TRUE(player->trail->activeSelf());
    // No frame has run yet, so this is the bare impulse of 45 divided by the mass, with nothing
    // lost to gravity.
    EXPECT_NEAR(body.velocity().y, 45.0f / mass, 1e-3f);

    // Between frames the velocity only loses what gravity takes, except once.
    std::vector<float> drops;  // the sudden ones, with the time they came
    float before = body.velocity().y;
    for (int frame = 0; frame < 60; ++frame) {
        world.Frames(1);
        const float now = body.velocity().y;
        // Gravity takes about 0.16 per frame, far below this threshold, so only the
        // counter-impulse passes it. Its time must be within one frame of half a second.
        if (before - now > 1.0f) {
            EXPECT_NEAR(engine::Time::time() - start, 0.5f, kDt);
            drops.push_back(before - now);
        }
        before = now;
    }
    // Exactly one sudden drop: none would leave the next line without an element to read, and two
    // would mean the counter-impulse came twice.
    ASSERT_EQ(drops.size(), 1u);
    // The drop in that frame also holds what gravity took, hence a tolerance of two 0.02 s steps,
    // about 0.39.
    EXPECT_NEAR(drops[0], 20.0f / mass, 2.0f * 9.81f * 0.02f);
}

TEST_F(PlayerSteeringTest, LandingOnTheRoadMakesTheBodyKinematicAgain) {
    Ground("Road", -0.3f);
    player->JumpForce();
    world.RunFor(0.5f);
    // Still in the air here, so the kinematic body below is the result of landing and not of a
    // jump that never began.
    ASSERT_FALSE(player->rigid->isKinematic());

    // Far longer than the flight needs; what counts is the state after landing, not the moment of
    // it.
    world.RunFor(8.0f);
    EXPECT_TRUE(player->rigid->isKinematic());
    EXPECT_TRUE(player->_isGround);
    EXPECT_TRUE(Creature().GetBool(ovorun::PlayerAnim::IsGround));
    EXPECT_FALSE(player->trail->activeSelf());
    // A plain road is not a deck, so landing on it must not set this.
    EXPECT_FALSE(player->_onBridge);
}

}  // namespace
