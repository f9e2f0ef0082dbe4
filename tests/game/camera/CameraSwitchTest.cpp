/*
 * Posts game events to a camera director and checks which camera of the rig is live, how lenses,
 * noise and aim zones react, and what the director posts back. A test starts from the fixture's
 * rig with camera 0 live, sends events through Post and lets game time pass with RunFor before it
 * reads the cameras again. Timed effects are read a little before and a little after the moment
 * they should change, so frame rounding does not decide the result.
 */
#include <gtest/gtest.h>

#include "engine/math/Math.h"
#include "game/core/GameState.h"
#include "tests/game/camera/CameraFixture.h"

namespace camtest {
namespace {

using ovorun::GameState;

class CameraSwitchTest : public CameraRigTest {};

TEST_F(CameraSwitchTest, StartLeavesOnlyTheRunCameraActive) {
    EXPECT_EQ(Live(), &Cam(0));
    for (int i = 1; i < kCount; ++i) EXPECT_FALSE(Cam(i).gameObject().activeSelf()) << i;
    EXPECT_EQ(world.Errors(), 0);
}

TEST_F(CameraSwitchTest, EveryStateOfARunPicksItsCamera) {
    // One state change and what must hold straight after it. The live number is checked twice,
    // against the active camera and against the director's own index, so the two cannot drift
    // apart unnoticed.
    struct Step {
        GameState state;
        int live;
        float dollySpeed;
    };
    // The order matters, because one director goes through all the steps and keeps what earlier
    // ones set. The dolly gets speed 10 at Evolve and must still have it at Win, while Evolve and
    // GameOver keep the camera chosen by the state before them.
    const Step run[] = {
        {GameState::ViewEgg, 0, 0.0f},   {GameState::PrePlay, 0, 0.0f},   {GameState::Play, 0, 0.0f},
        {GameState::BreakEgg, 1, 0.0f},  {GameState::Evolve, 1, 10.0f},   {GameState::Fighting, 2, 10.0f},
        {GameState::GameOver, 2, 10.0f}, {GameState::Fighting, 2, 10.0f}, {GameState::EndFight, 3, 10.0f},
        {GameState::Win, 3, 10.0f},
    };
    for (const Step& step : run) {
        Post(GameEvent::TransitionState, EventParam(step.state));
        EXPECT_EQ(Live(), &Cam(step.live)) << ovorun::ToString(step.state);
        EXPECT_EQ(director->currentCameraIndex(), step.live) << ovorun::ToString(step.state);
        EXPECT_FLOAT_EQ(dolly->speed, step.dollySpeed) << ovorun::ToString(step.state);
    }

    // This switch is delayed. At 0.9 s camera 3 is still live, at 1.1 s the last camera has taken
    // over, and the power layer is shown once, somewhere between 1.1 s and 1.9 s.
    Post(GameEvent::TransitionState, EventParam(GameState::Transition));
    world.RunFor(0.9f);
    EXPECT_EQ(Live(), &Cam(3));
    world.RunFor(0.2f);
    EXPECT_EQ(Live(), &Cam(kCount - 1));
    EXPECT_EQ(director->currentCameraIndex(), kCount - 1);
    EXPECT_EQ(powerLayerShows, 0);
    world.RunFor(0.8f);
    EXPECT_EQ(powerLayerShows, 1);
}

TEST_F(CameraSwitchTest, EveryShakeEventShakesForHalfASecond) {
    for (GameEvent id : {GameEvent::EggBeater, GameEvent::PlayerEvolve, GameEvent::PlayerAttack,
                         GameEvent::EnemyCollideKick}) {
        // The same parameter goes with all four events, so all must reach the same gain of 1.3.
        Post(id, EventParam(int32_t{2}));
        EXPECT_FLOAT_EQ(Cam(0).Noise->AmplitudeGain, 1.3f) << static_cast<int>(id);
        EXPECT_FLOAT_EQ(Cam(0).Noise->FrequencyGain, 1.3f) << static_cast<int>(id);
        // Runs past the half second so the gains are back at 0 before the next event. A leftover
        // shake would otherwise let a later event pass without doing anything.
        world.RunFor(0.55f);
        EXPECT_FLOAT_EQ(Cam(0).Noise->AmplitudeGain, 0.0f) << static_cast<int>(id);
        EXPECT_FLOAT_EQ(Cam(0).Noise->FrequencyGain, 0.0f) << static_cast<int>(id);
    }
}

TEST_F(CameraSwitchTest, TheFirstOverlappingShakeToFinishStopsIt) {
    // Shakes are not counted or extended. The first runs from 0 to 0.5 s and the second starts at
    // 0.3 s, yet at 0.3 + 0.25 = 0.55 s the gain is already 0, because the end of the first clears
    // it for both.
    Post(GameEvent::EggBeater);
    world.RunFor(0.3f);
    Post(GameEvent::PlayerAttack, EventParam(int32_t{1}));
    world.RunFor(0.25f);  // the first is over, the second has 0.2 s to go
    EXPECT_FLOAT_EQ(Cam(0).Noise->AmplitudeGain, 0.0f);
}

TEST_F(CameraSwitchTest, ShakingACameraWithoutNoiseDoesNothing) {
    Post(GameEvent::TransitionState, EventParam(GameState::BreakEgg));
    // Guards the premise: if this camera had noise, the checks below would say nothing about the
    // missing case.
    ASSERT_FALSE(Cam(kNoNoise).HasNoise());
    Post(GameEvent::EggBeater);
    world.RunFor(0.6f);
    EXPECT_EQ(Live(), &Cam(kNoNoise));
    EXPECT_FLOAT_EQ(Cam(0).Noise->AmplitudeGain, 0.0f);
    EXPECT_EQ(world.Errors(), 0);
}

TEST_F(CameraSwitchTest, EvolutionsWidenTheLensAndNeverShrinkIt) {
    const float start = Cam(0).FieldOfView;
    Post(GameEvent::PlayerEvolve, EventParam(int32_t{4}));
    world.RunFor(0.4f);
    EXPECT_FLOAT_EQ(Cam(0).FieldOfView, start + 4.0f);
    // The second amount is added to the widened lens: 4 and then 2 give start + 6. The two further
    // seconds at the end would show a lens that slowly went back.
    Post(GameEvent::PlayerEvolve, EventParam(int32_t{2}));
    world.RunFor(0.4f);
    EXPECT_FLOAT_EQ(Cam(0).FieldOfView, start + 6.0f);
    world.RunFor(2.0f);
    EXPECT_FLOAT_EQ(Cam(0).FieldOfView, start + 6.0f);
}

TEST_F(CameraSwitchTest, AQuickSecondEvolutionAddsToThePartlyWidenedLens) {
    const float start = Cam(0).FieldOfView;
    Post(GameEvent::PlayerEvolve, EventParam(int32_t{4}));
    world.RunFor(0.1f);
    // Read in the middle of the widening; the two asserts make sure of that, since a finished or
    // unstarted change would make this the same case as the test above.
    const float partly = Cam(0).FieldOfView;
    ASSERT_GT(partly, start);
    ASSERT_LT(partly, start + 4.0f);
    ovorun::PostEvent(director, GameEvent::PlayerEvolve, EventParam(int32_t{4}));
    world.RunFor(0.5f);
    // The new target counts from the width reached, not from the first target. Had the lens got to
    // start + 1, it would end at start + 5, which is why the total stays under 8.
    EXPECT_FLOAT_EQ(Cam(0).FieldOfView, partly + 4.0f);
    EXPECT_LT(Cam(0).FieldOfView - start, 8.0f);
}

TEST_F(CameraSwitchTest, TurningLocksTheAimForTheTurn) {
    Post(GameEvent::PlayerRotate, EventParam(0.5f));
    // A reference, so the reads after RunFor see the current zones and not a copy from the start
    // of the turn.
    const engine::Composer& aim = *Cam(0).Aim;
    for (float zone : {aim.DeadZoneWidth, aim.DeadZoneHeight, aim.SoftZoneWidth, aim.SoftZoneHeight})
        EXPECT_FLOAT_EQ(zone, 0.0f);
    // With a turn of 0.5 s the zones must still be 0 at 0.4 s and have their normal sizes again at
    // 0.55 s.
    world.RunFor(0.4f);
    EXPECT_FLOAT_EQ(aim.SoftZoneWidth, 0.0f);
    world.RunFor(0.15f);
    EXPECT_FLOAT_EQ(aim.DeadZoneWidth, 0.3f);
    EXPECT_FLOAT_EQ(aim.DeadZoneHeight, 0.3f);
    EXPECT_FLOAT_EQ(aim.SoftZoneWidth, 1.0f);
    EXPECT_FLOAT_EQ(aim.SoftZoneHeight, 0.75f);
}

TEST_F(CameraSwitchTest, BreakEggCameraAfterTwoSecondsPostsTheCameraItLeft) {
    Post(GameEvent::TransitionState, EventParam(GameState::BreakEgg));
    Post(GameEvent::GotoBreakEgg);
    world.RunFor(1.8f);
    EXPECT_EQ(Live(), &Cam(1));
    EXPECT_TRUE(log->indices.empty());
    world.RunFor(0.3f);
    EXPECT_EQ(Live(), &Cam(kCount - 2));
    // The index stays at the camera that was left, although another one is live now. The posted
    // number is this same 1.
    EXPECT_EQ(director->currentCameraIndex(), 1);
    EXPECT_EQ(log->indices, std::vector<int>{1});
}

TEST_F(CameraSwitchTest, GoingToTheIslandByButtonPostsNothing) {
    director->GoToIsland();
    // As long as the event-driven switch above needs to finish, so a late post would be caught
    // here as well.
    world.RunFor(2.1f);
    EXPECT_EQ(Live(), &Cam(kCount - 2));
    EXPECT_TRUE(log->indices.empty());
}

TEST_F(CameraSwitchTest, FocusTargetShowsTheEggCloseUp) {
    Post(GameEvent::CameraFocusTarget, EventParam(*egg));
    EXPECT_EQ(Live(), zoomEgg);
    EXPECT_EQ(zoomEgg->LookAt.get(), egg);
    EXPECT_EQ(zoomEgg->Follow.get(), egg);
    EXPECT_FALSE(Cam(0).gameObject().activeSelf());
}

TEST_F(CameraSwitchTest, ViewEggTwiceReturnsToTheCameraBefore) {
    // Sets values that differ from the expected ones, so the checks below prove that entering the
    // view resets offsets and target.
    Cam(4).Body->FollowOffset = engine::Vector3{9.0f};
    Cam(4).Aim->TrackedObjectOffset = engine::Vector3{1.0f};
    Cam(4).LookAt = egg;
    Post(GameEvent::GotoViewEgg);
    EXPECT_EQ(Live(), &Cam(4));
    EXPECT_FLOAT_EQ(Cam(4).FieldOfView, 80.0f);
    EXPECT_EQ(Cam(4).LookAt.get(), island);
    EXPECT_EQ(Cam(4).Body->FollowOffset, (engine::Vector3{0.0f, 3.0f, -10.0f}));
    EXPECT_EQ(Cam(4).Aim->TrackedObjectOffset, engine::Vector3{0.0f});
    // The same event acts as a toggle: the second one leaves the view for camera 0, which was live
    // before the first.
    Post(GameEvent::GotoViewEgg);
    EXPECT_EQ(Live(), &Cam(0));
    EXPECT_FALSE(Cam(4).gameObject().activeSelf());
}

TEST_F(CameraSwitchTest, FocusingAnEggZoomsTheIslandCameraTo25) {
    Post(GameEvent::GotoViewEgg);
    Post(GameEvent::FocusEgg, EventParam(*egg));
    EXPECT_EQ(Cam(4).Follow.get(), egg);
    EXPECT_EQ(Cam(4).LookAt.get(), egg);
    world.RunFor(1.1f);
    EXPECT_FLOAT_EQ(Cam(4).FieldOfView, 25.0f);
    // Focusing a second target while zoomed in changes only what the camera looks at; the zoom
    // does not add up and stays at 25.
    Post(GameEvent::FocusEgg, EventParam(*island));
    world.RunFor(1.1f);
    EXPECT_FLOAT_EQ(Cam(4).FieldOfView, 25.0f);
    EXPECT_EQ(Cam(4).LookAt.get(), island);
}

TEST_F(CameraSwitchTest, FallingIntoWaterTurnsTheCameraOffUntilRevival) {
    Post(GameEvent::PlayerFallingToWater);
    EXPECT_FALSE(Cam(0).enabled());
    Post(GameEvent::PlayerRevival);
    EXPECT_TRUE(Cam(0).enabled());
    // Falls again without a revival, to show that entering Play alone also turns the camera back
    // on.
    Post(GameEvent::PlayerFallingToWater);
    Post(GameEvent::TransitionState, EventParam(GameState::Play));
    EXPECT_TRUE(Cam(0).enabled());
    EXPECT_EQ(Live(), &Cam(0));
}

TEST_F(CameraSwitchTest, LastKickStartsTheZoomDolly) {
    Post(GameEvent::LastKick);
    EXPECT_FLOAT_EQ(dollyZoom->speed, 7.5f);
    EXPECT_FLOAT_EQ(dolly->speed, 0.0f);
}

TEST_F(CameraSwitchTest, DestroyedDirectorHearsNothing) {
    engine::Destroy(director->gameObject());
    // Lets a frame pass so the director is gone before the events are posted.
    world.Frames(1);
    Post(GameEvent::TransitionState, EventParam(GameState::BreakEgg));
    Post(GameEvent::EggBeater);
    EXPECT_EQ(Live(), &Cam(0));
    EXPECT_FLOAT_EQ(Cam(0).Noise->AmplitudeGain, 0.0f);
}

}  // namespace
}  // namespace camtest
