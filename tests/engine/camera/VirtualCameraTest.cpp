/*
 * Checks the stages of a virtual camera one at a time: the body that follows a target, the
 * composer that aims at one, the noise laid on top, and the lens. The fixture sets the brain to
 * cut, so the main camera shows the live shot itself and either the shot's state or the main
 * camera can be read. Tests that run a table of cases in one world give each new shot a high
 * priority, then destroy it and step a frame before the next. Changes are made between frames and
 * show after the next one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/camera/VirtualCamera.h"
#include "engine/services/DisplaySettings.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/camera/CameraRig.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using cameratest::MakeRig;
using cameratest::MakeShot;

namespace {

class VirtualCameraStages : public ::testing::Test {
protected:
    // Runs after the members below are built, so world and rig are ready to use. Those are
    // declared in the order they depend on each other, with the world first.
    VirtualCameraStages() {
        // Square screen: horizontal and vertical screen fractions open the same angles.
        world.engine().Service<DisplaySettings>()->SetResolution(1000, 1000, false);
        rig.brain.defaultBlend = {BlendStyle::Cut, 0.0f};  // what the brain shows is the shot itself
    }
    testsupport::TestWorld world;
    cameratest::CameraRig rig = MakeRig();
    Transform& target = GameObject::Create("Runner").transform();
};

TEST_F(VirtualCameraStages, FollowOffsetIsInTheBindingSpaceAndTheCameraLooksAtTheTarget) {
    struct Case {
        const char* name;
        Transposer::BindingMode mode;
        Vector3 targetEuler;
        Vector3 expected;
    };
    // Target at (5, 0, 5) facing +x; offset: 2 up, 6 behind.
    const Case cases[] = {
        {"world space", Transposer::BindingMode::WorldSpace, {0, 90, 0}, {5, 2, -1}},
        {"target heading", Transposer::BindingMode::LockToTargetWithWorldUp, {0, 90, 0}, {-1, 2, 5}},
        {"heading ignores pitch and roll",
         Transposer::BindingMode::LockToTargetWithWorldUp,
         {30, 90, 20},
         {-1, 2, 5}},
    };
    target.SetPosition({5, 0, 5});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        target.SetEulerAngles(c.targetEuler);
        VirtualCamera& shot = MakeShot(c.name, {0, 0, 0});
        shot.Priority = 100;
        shot.Follow = &target;
        shot.LookAt = &target;
        Transposer& body = shot.AddTransposer();
        body.bindingMode = c.mode;
        body.FollowOffset = {0, 2, -6};
        shot.AddComposer();
        world.Frames(1);
        // Freshly activated: no damping from where the shot was.
        EXPECT_TRUE(Vec3::Approximately(shot.State().position, c.expected));
        // The direction is taken from the expected camera position, so the aim has to be worked
        // out after the body has moved the shot, not from where it was created.
        Vector3 toTarget = Vec3::Normalized(target.position() - c.expected);
        EXPECT_LT(Vec3::Angle(shot.State().rotation * Vec3::forward, toTarget), 0.01f);
        EXPECT_TRUE(Vec3::Approximately(rig.pose().position(), c.expected));
        // The extra frame lets the shot go before the next case adds its own to the same world.
        Destroy(shot.gameObject());
        world.Frames(1);
    }
}

TEST_F(VirtualCameraStages, BodyDampingIsPerAxisConvergesAndIsSkippedOnActivation) {
    VirtualCamera& shot = MakeShot("Run", {0, 0, 0});
    shot.Follow = &target;
    Transposer& body = shot.AddTransposer();
    body.bindingMode = Transposer::BindingMode::WorldSpace;
    body.FollowOffset = {0, 0, -10};
    body.XDamping = 0.0f;
    body.YDamping = 0.0f;
    body.ZDamping = 1.0f;
    world.Frames(1);

    target.SetPosition({4, 0, 4});
    world.Frames(1);
    Vector3 p = shot.State().position;
    EXPECT_FLOAT_EQ(p.x, 4.0f);  // rigid axis
    // The gap on z is 4, from -10 to -6. If 1 % is left after 60 frames, one frame closes 1 -
    // 0.01^(1/60), about 7 %, and z is near -9.7.
    EXPECT_GT(p.z, -10.0f);      // damped axis: on its way, not there
    EXPECT_LT(p.z, -6.5f);
    world.Frames(59);  // one damping time: 1 % of the gap is left
    // 1 % of the gap of 4 is 0.04, plus a little for rounding.
    EXPECT_NEAR(shot.State().position.z, -6.0f, 0.04f + 1e-3f);
    // Three damping times in all leave about 0.01³ of the gap, far below the tolerance.
    world.Frames(120);
    EXPECT_NEAR(shot.State().position.z, -6.0f, 1e-3f);

    shot.gameObject().SetActive(false);
    target.SetPosition({100, 0, 100});
    world.Frames(1);
    // The target jumped while the shot was inactive. Damping over that jump would leave z well
    // short of 90 after one frame, so an exact match shows that the shot starts afresh.
    shot.gameObject().SetActive(true);
    world.Frames(1);
    EXPECT_TRUE(Vec3::Approximately(shot.State().position, {100, 0, 90}));
}

// Screen position of the target as the main camera shows it.
Vector2 OnScreen(const cameratest::CameraRig& rig, const Transform& target) {
    // Viewport coordinates put the centre at (0.5, 0.5). They come from the main camera, so a
    // frame has to pass after a change before they show it.
    Vector3 v = rig.camera.WorldToViewportPoint(target.position());
    return {v.x, v.y};
}

TEST_F(VirtualCameraStages, DeadZoneHoldsTheAimWhileTheTargetStaysInside) {
    // fov 60° on a square screen; a dead zone of 0.4 reaches 13° off the axis, the soft zone 0.8 24.8°.
    struct Case {
        const char* name;
        Vector3 moveTo;
        bool turns;
        Vector2 screen;  // where the target ends up, when the camera turns
    };
    // The zone of 0.4 is centred, so it spans 0.3 to 0.7 of the screen. At depth 10 the half width
    // is 10 * tan 30° = 5.77, so x = 1 shows at 0.59, inside, and x = 3 at 0.76, outside. The
    // camera then turns just far enough to bring the target back to 0.7.
    const Case cases[] = {
        {"inside, right", {1, 0, 10}, false, {}},
        {"inside, up and left", {-1.5f, 1.5f, 10}, false, {}},
        {"past the right edge", {3, 0, 10}, true, {0.7f, 0.5f}},
        {"below the bottom edge", {0, -3, 10}, true, {0.5f, 0.3f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        target.SetPosition({0, 0, 10});
        VirtualCamera& shot = MakeShot(c.name, {0, 0, 0});
        shot.Priority = 100;
        shot.LookAt = &target;
        Composer& aim = shot.AddComposer();
        aim.DeadZoneWidth = aim.DeadZoneHeight = 0.4f;
        aim.HorizontalDamping = aim.VerticalDamping = 0.0f;  // rigid: the target is held at the zone's edge
        // The shot starts at the origin facing +z with the target straight ahead, so the aim
        // begins in the middle of the zone.
        world.Frames(1);
        Quaternion before = shot.State().rotation;
        Vector2 centred = OnScreen(rig, target);
        EXPECT_NEAR(centred.x, 0.5f, 1e-4f);

        target.SetPosition(c.moveTo);
        world.Frames(3);
        // Covers both outcomes: the rotation must change where a turn is expected and stay as it
        // was elsewhere.
        EXPECT_EQ(!Quat::Approximately(shot.State().rotation, before), c.turns);
        if (c.turns) {
            Vector2 seen = OnScreen(rig, target);
            EXPECT_NEAR(seen.x, c.screen.x, 2e-3f);
            EXPECT_NEAR(seen.y, c.screen.y, 2e-3f);
        }
        Destroy(shot.gameObject());
        world.Frames(1);
    }
}

TEST_F(VirtualCameraStages, AimDampingConvergesOnTheTrackedOffset) {
    target.SetPosition({0, 0, 10});
    target.SetEulerAngles({0, 90, 0});  // the offset is in the target's axes: local +z is world +x
    VirtualCamera& shot = MakeShot("Look", {0, 0, 0});
    shot.LookAt = &target;
    Composer& aim = shot.AddComposer();
    aim.HorizontalDamping = aim.VerticalDamping = 1.0f;
    world.Frames(1);
    EXPECT_NEAR(OnScreen(rig, target).x, 0.5f, 1e-4f);

    // Set once the shot is live and centred, so damping has a gap to close. The aimed point moves
    // to (2, 0, 10), while OnScreen still measures the target itself, which slides left as the
    // camera turns right.
    aim.TrackedObjectOffset = {0, 0, 2};
    world.Frames(1);
    float firstStep = OnScreen(rig, target).x;
    EXPECT_LT(firstStep, 0.5f);          // turning right, towards the aimed point
    EXPECT_GT(firstStep, 0.5f - 0.07f);  // but not all the way in one frame
    world.Frames(180);
    // The final yaw is atan(2 / 10) = 11.31°.
    EXPECT_NEAR(Quat::EulerAngles(shot.State().rotation).y, std::atan2(2.0f, 10.0f) * Mathf::Rad2Deg, 1e-3f);
    // Turned by that angle, the target is 0.2 off the axis in tangent terms. The full screen width
    // is 2 * tan 30° = 1.155, so it shows at 0.5 - 0.173 = 0.327.
    EXPECT_NEAR(OnScreen(rig, target).x, 0.5f - 0.2f / (2.0f * std::tan(30.0f * Mathf::Deg2Rad)), 1e-4f);
}

TEST_F(VirtualCameraStages, NoiseShakesWithinItsAmplitudeOnlyWhileItsGainsAreUp) {
    struct Case {
        const char* name;
        float amplitudeGain;
        float frequencyGain;
        bool shakes;
    };
    const Case cases[] = {
        {"gains at 0", 0.0f, 0.0f, false},
        {"hit shake", 1.3f, 1.3f, true},
        {"strong and slow", 3.0f, 0.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VirtualCamera& shot = MakeShot(c.name, {1, 2, 3}, 40.0f);
        shot.Priority = 100;
        EXPECT_FALSE(shot.HasNoise());
        CameraNoise& noise = shot.AddNoise(7);
        EXPECT_TRUE(shot.HasNoise());
        noise.AmplitudeGain = c.amplitudeGain;
        noise.FrequencyGain = c.frequencyGain;

        Vector3 worstShift{0.0f};
        float worstTurn = 0.0f;
        for (int frame = 0; frame < 120; ++frame) {
            world.Frames(1);
            const Transform& raw = shot.transform();  // the pose before noise
            // The inverse rotation brings the shift into the camera's own axes, the ones in which
            // the profile's amplitudes are compared. The 40 degree yaw would otherwise mix x and
            // z.
            Vector3 shift = Quat::Inverse(raw.rotation()) * (shot.State().position - raw.position());
            worstShift = glm::max(worstShift, glm::abs(shift));
            worstTurn = std::max(worstTurn, Quat::Angle(raw.rotation(), shot.State().rotation));
        }
        EXPECT_TRUE(Vec3::Approximately(rig.pose().position(), shot.State().position));
        const NoiseProfile& profile = noise.profile;
        Vector3 bound = profile.positionAmplitude * c.amplitudeGain + Vector3(1e-5f);
        EXPECT_TRUE(glm::all(glm::lessThanEqual(worstShift, bound)));
        // Turns about three axes combine to no more than the sum of their angles, so the sum
        // bounds the total whatever their order.
        float turnBound =
            (profile.rotationAmplitude.x + profile.rotationAmplitude.y + profile.rotationAmplitude.z) *
            c.amplitudeGain;
        EXPECT_LE(worstTurn, turnBound + 1e-3f);
        // The threshold scales with the gain. At gain 0 it is 0, so any measured turn at all fails
        // that case.
        EXPECT_EQ(worstTurn > 0.1f * c.amplitudeGain, c.shakes);
        EXPECT_EQ(worstShift.x > 0.0f, c.shakes);

        // Gains back to 0: still at once.
        noise.AmplitudeGain = 0.0f;
        noise.FrequencyGain = 0.0f;
        world.Frames(1);
        EXPECT_TRUE(Vec3::Approximately(shot.State().position, {1, 2, 3}, 1e-6f));
        EXPECT_TRUE(Quat::Approximately(shot.State().rotation, Quat::Euler(0, 40, 0)));
        Destroy(shot.gameObject());
        world.Frames(1);
    }
}

TEST_F(VirtualCameraStages, TheSameSeedReplaysTheSameShake) {
    // The three shots share one pose and differ in their seeds alone, so a difference in state
    // comes from the noise.
    VirtualCamera& first = MakeShot("First", {0, 0, 0});
    VirtualCamera& second = MakeShot("Second", {0, 0, 0});
    VirtualCamera& other = MakeShot("Other", {0, 0, 0});
    first.AddNoise(3);
    second.AddNoise(3);
    other.AddNoise(4);
    bool differs = false;
    for (int frame = 0; frame < 30; ++frame) {
        world.Frames(1);
        // Compared exactly, without a tolerance: the same seed must give identical values on every
        // frame.
        EXPECT_EQ(first.State().position, second.State().position);
        EXPECT_EQ(first.State().rotation, second.State().rotation);
        // One differing frame is enough, since two seeds may come close on some frames.
        differs = differs || first.State().position != other.State().position;
    }
    EXPECT_TRUE(differs);
}

TEST_F(VirtualCameraStages, ALensChangedMidTweenIsWhatTheBrainShows) {
    VirtualCamera& shot = MakeShot("Evolve", {0, 0, 0});
    world.Frames(1);
    // Runs from MakeShot's default of 60 down to 30 in 0.5 s, about 30 frames; the 40 frames below
    // leave room for it to finish.
    Tweens::To<float>([&shot] { return shot.FieldOfView; }, [&shot](float v) { shot.FieldOfView = v; }, 30.0f,
                      0.5f)
        .SetTarget(shot);
    bool sawMidway = false;
    for (int frame = 0; frame < 40; ++frame) {
        world.Frames(1);
        // Exact equality on each frame means the brain takes the lens after the tween has written
        // it; taking it earlier would show the previous frame's value.
        EXPECT_EQ(rig.camera.fieldOfView, shot.FieldOfView);
        // Remembers whether an in-between value was seen, so a lens that jumped straight to 30
        // would fail.
        sawMidway = sawMidway || (shot.FieldOfView > 31.0f && shot.FieldOfView < 59.0f);
    }
    EXPECT_TRUE(sawMidway);
    EXPECT_FLOAT_EQ(rig.camera.fieldOfView, 30.0f);
}

}  // namespace
