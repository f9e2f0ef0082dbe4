/*
 * Steps a simulated world frame by frame and checks which virtual camera the brain makes live, how
 * the main camera's pose and field of view move from one shot to the next, and which changes are
 * reported. A test builds the world first, then the rig, then its shots, whose order of creation
 * decides ties. It changes cameras between frames and reads the results after stepping, because
 * the brain takes up a change on a frame. The switch frame shows a blend at time zero, so being N
 * frames into a blend takes 1 + N frames.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/camera/CameraBrain.h"
#include "engine/time/Time.h"
#include "tests/engine/camera/CameraRig.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using cameratest::MakeRig;
using cameratest::MakeShot;

namespace {

TEST(CameraBrainChoice, LiveCameraIsTheHighestPriorityThenTheLatestActivated) {
    struct Shots {
        VirtualCamera& a;
        VirtualCamera& b;
        VirtualCamera& c;
    };
    struct Case {
        const char* name;
        std::function<void(Shots&)> act;
        const char* live;
    };
    const Case cases[] = {
        {"equal priorities: the latest activated", [](Shots&) {}, "C"},
        {"a higher priority wins", [](Shots& s) { s.a.Priority = 20; }, "A"},
        {"reactivating goes on top of its equals",
         [](Shots& s) {
             s.a.gameObject().SetActive(false);
             s.a.gameObject().SetActive(true);
         },
         "A"},
        {"moved to the top of its equals", [](Shots& s) { s.b.MoveToTopOfPrioritySubqueue(); }, "B"},
        {"the live camera deactivated leaves", [](Shots& s) { s.c.gameObject().SetActive(false); }, "B"},
        {"the live camera disabled leaves", [](Shots& s) { s.c.SetEnabled(false); }, "B"},
        {"the live camera destroyed leaves", [](Shots& s) { Destroy(s.c.gameObject()); }, "B"},
        {"an inactive camera never wins",
         [](Shots& s) {
             s.a.Priority = 20;
             s.a.gameObject().SetActive(false);
         },
         "C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TestWorld world;
        auto rig = MakeRig();
        // A cut puts the main camera on the live shot at once, so the pose check below tests the
        // choice alone. With a timed blend the pose would still be near the outgoing shot after
        // two frames.
        rig.brain.defaultBlend = {BlendStyle::Cut, 0.0f};
        // Braced initialisers run left to right, so A, B and C are created in that order and C is
        // the latest activated. Their positions differ, so the pose tells them apart.
        Shots shots{MakeShot("A", {0, 0, 0}), MakeShot("B", {10, 0, 0}), MakeShot("C", {20, 0, 0})};
        world.Frames(1);
        c.act(shots);
        world.Frames(2);
        // The winner is read back from the brain, not from shots, because one case has destroyed C
        // by now.
        VirtualCamera* live = rig.brain.ActiveVirtualCamera();
        ASSERT_NE(live, nullptr);
        EXPECT_EQ(live->name(), c.live);
        EXPECT_TRUE(Vec3::Approximately(rig.pose().position(), live->transform().position()));
    }
}

TEST(CameraBrainChoice, WithEveryCameraInactiveThePoseStays) {
    testsupport::TestWorld world;
    auto rig = MakeRig();
    VirtualCamera& a = MakeShot("A", {3, 4, 5}, 30.0f, 45.0f);
    world.Frames(2);
    a.gameObject().SetActive(false);
    world.Frames(10);
    EXPECT_EQ(rig.brain.ActiveVirtualCamera(), nullptr);
    EXPECT_FALSE(rig.brain.IsBlending());
    // The yaw of 30 and the field of view of 45 differ from MakeShot's defaults of 0 and 60, so
    // falling back to defaults would show here.
    EXPECT_TRUE(Vec3::Approximately(rig.pose().position(), {3, 4, 5}));
    EXPECT_TRUE(Quat::Approximately(rig.pose().rotation(), Quat::Euler(0, 30, 0)));
    EXPECT_FLOAT_EQ(rig.camera.fieldOfView, 45.0f);

    // The next camera blends in from the pose that stayed.
    VirtualCamera& b = MakeShot("B", {13, 4, 5});
    world.Frames(1);
    // B is live from the switch frame on, although the picture is still the held one.
    EXPECT_EQ(rig.brain.ActiveVirtualCamera(), &b);
    EXPECT_TRUE(rig.brain.IsBlending());
    EXPECT_TRUE(Vec3::Approximately(rig.pose().position(), {3, 4, 5}));
}

class CameraBrainBlend : public ::testing::Test {
protected:
    // Frames of 1/60 s: the switch frame shows the outgoing pose; 60 frames later is 1 s in.
    testsupport::TestWorld world;
    // Must stay below world: members are initialised in declaration order, and MakeRig installs
    // the camera module into the current engine.
    cameratest::CameraRig rig = MakeRig();
};

TEST_F(CameraBrainBlend, DefaultIsTwoSecondsEaseInOut) {
    VirtualCamera& a = MakeShot("A", {0, 0, 0}, 0.0f, 60.0f);
    world.Frames(2);
    VirtualCamera& b = MakeShot("B", {10, 0, 0}, 90.0f, 40.0f);
    world.Frames(1);
    ASSERT_TRUE(rig.brain.ActiveBlend());
    EXPECT_EQ(rig.brain.ActiveBlend()->from, &a);
    EXPECT_EQ(rig.brain.ActiveBlend()->to, &b);
    EXPECT_TRUE(Vec3::Approximately(rig.pose().position(), {0, 0, 0}));

    world.Frames(30);  // a quarter of the way: eased, well short of linear's 2.5
    // 30 frames are 0.5 s of 2 s, so t = 0.25 and the eased weight is 3t² - 2t³ = 0.1875 - 0.03125
    // = 0.15625, which is 1.5625 of the 10 units.
    EXPECT_NEAR(rig.pose().position().x, 1.5625f, 1e-3f);

    world.Frames(30);
    EXPECT_NEAR(rig.brain.ActiveBlend()->progress, 0.5f, 1e-4f);
    EXPECT_TRUE(Vec3::Approximately(rig.pose().position(), {5, 0, 0}, 1e-3f));
    EXPECT_TRUE(Quat::Approximately(rig.pose().rotation(), Quat::Euler(0, 45, 0), 0.05f));
    EXPECT_NEAR(rig.camera.fieldOfView, 50.0f, 1e-3f);

    // 121 frames after the switch is about 2.02 s, just past the end of the blend.
    world.Frames(61);
    EXPECT_FALSE(rig.brain.IsBlending());
    EXPECT_TRUE(Vec3::Approximately(rig.pose().position(), {10, 0, 0}));
    EXPECT_FLOAT_EQ(rig.camera.fieldOfView, 40.0f);
}

TEST(CameraBrainBlends, CustomPairsPickTheirOwnCurveAndLength) {
    // The exact A to B pair is listed last and still has to win over the wildcard for A, so the
    // order of the list does not settle the match.
    const std::vector<CustomBlend> blends = {
        {"A", "*", {BlendStyle::EaseIn, 4.0f}},
        {"*", "C", {BlendStyle::Cut, 0.0f}},
        {"A", "B", {BlendStyle::Linear, 1.0f}},
    };
    struct Case {
        const char* from;
        const char* to;
        int frames;    // after the switch frame
        float weight;  // of the incoming camera then
    };
    // The shots stand at x = 0 and x = 10, so the expected x is ten times the weight. For A to D,
    // 120 frames are 2 s of 4 s, and easing in gives 0.5² = 0.25. For B to D, 60 frames are half
    // of the default 2 s, where ease in-out is at 0.5.
    const Case cases[] = {
        {"A", "B", 30, 0.5f},    // the exact pair: linear over 1 s
        {"A", "C", 0, 1.0f},     // any → C beats A → any: a cut
        {"A", "D", 120, 0.25f},  // A → any: ease in over 4 s, half way in time
        {"B", "D", 60, 0.5f},    // nothing matches: the default
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " to " + c.to);
        testsupport::TestWorld world;
        auto rig = MakeRig();
        rig.brain.customBlends = blends;
        MakeShot(c.from, {0, 0, 0});
        world.Frames(2);
        MakeShot(c.to, {10, 0, 0});
        world.Frames(1 + c.frames);
        EXPECT_NEAR(rig.pose().position().x, 10.0f * c.weight, 1e-3f);
    }
}

TEST_F(CameraBrainBlend, ASwitchMidBlendStartsFromTheMixedPoseWhileTheFirstBlendRunsOn) {
    VirtualCamera& a = MakeShot("A", {0, 0, 0});
    world.Frames(2);
    VirtualCamera& b = MakeShot("B", {10, 0, 0});
    world.Frames(61);
    Vector3 mixed = rig.pose().position();
    ASSERT_TRUE(Vec3::Approximately(mixed, {5, 0, 0}, 1e-3f));

    VirtualCamera& c = MakeShot("C", {0, 10, 0});
    world.Frames(1);
    // One frame on: within a frame's step of the blend (about 0.13), far from any camera.
    EXPECT_LT(Vec3::Distance(rig.pose().position(), mixed), 0.2f);
    // The blend is reported as running from B to C, even though the picture it starts from is
    // still half A.
    EXPECT_EQ(rig.brain.ActiveBlend()->from, &b);
    EXPECT_EQ(rig.brain.ActiveBlend()->to, &c);

    // A → B has landed beneath; B → C is half way.
    world.Frames(60);
    // By now A to B is 121 frames in, past its 2 s, so the outgoing side is B at (10, 0, 0). B to
    // C is 60 frames in with weight 0.5, which gives (5, 5, 0).
    EXPECT_TRUE(Vec3::Approximately(rig.pose().position(), {5, 5, 0}, 1e-2f));
    world.Frames(61);
    EXPECT_TRUE(Vec3::Approximately(rig.pose().position(), {0, 10, 0}));
    EXPECT_FALSE(rig.brain.IsBlending());
    (void)a;
}

TEST_F(CameraBrainBlend, ADeactivatedCameraKeepsFollowingWhileItBlendsOut) {
    // The director's switch: activate the next camera, deactivate the last one.
    GameObject& runner = GameObject::Create("Runner");
    runner.AddComponent<cameratest::Mover>().velocity = {6, 0, 0};
    VirtualCamera& follow = MakeShot("Run", {0, 0, 0});
    follow.Follow = &runner.transform();
    Transposer& body = follow.AddTransposer();
    body.bindingMode = Transposer::BindingMode::WorldSpace;
    body.FollowOffset = {0, 0, -10};
    // Without damping the shot sits exactly at the runner plus the offset, so the check below can
    // compare positions directly.
    body.XDamping = body.YDamping = body.ZDamping = 0.0f;
    world.Frames(2);

    VirtualCamera& fight = MakeShot("Fight", {0, 0, 20});
    follow.gameObject().SetActive(false);
    world.Frames(61);
    Vector3 runnerAt = runner.transform().position();
    // The runner covers 0.1 units a frame, so it was at most about 0.2 along when the shot was
    // deactivated. A shot frozen at that moment would fail the next check.
    EXPECT_GT(runnerAt.x, 6.0f);
    EXPECT_TRUE(Vec3::Approximately(follow.State().position, runnerAt + Vector3(0, 0, -10)));
    // 61 frames put the 2 s blend at its middle, hence the 0.5. The outgoing end of the mix is
    // where the shot is now, not where it was at the switch.
    EXPECT_TRUE(Vec3::Approximately(
        rig.pose().position(), Vec3::Lerp(follow.State().position, fight.State().position, 0.5f), 1e-3f));
}

TEST(CameraBrainBlends, RunOnScaledTimeUnlessToldToIgnoreIt) {
    for (bool ignoreTimeScale : {false, true}) {
        SCOPED_TRACE(ignoreTimeScale ? "unscaled" : "scaled");
        testsupport::TestWorld world;
        auto rig = MakeRig();
        rig.brain.ignoreTimeScale = ignoreTimeScale;
        MakeShot("A", {0, 0, 0});
        world.Frames(2);
        // Time stops before B exists, so the whole blend falls under scale 0. Ignoring the scale,
        // 61 frames reach the middle at x = 5; obeying it, the blend stays at x = 0.
        Time::SetTimeScale(0.0f);
        MakeShot("B", {10, 0, 0});
        world.Frames(61);
        EXPECT_NEAR(rig.pose().position().x, ignoreTimeScale ? 5.0f : 0.0f, 1e-3f);
    }
}

TEST(CameraBrainEvents, EachChangeOfLiveCameraIsReportedOnce) {
    testsupport::TestWorld world;
    auto rig = MakeRig();
    std::vector<std::pair<std::string, std::string>> changes;
    // Either pointer can be null, for no live camera before or after the change; it is recorded as
    // "-".
    rig.brain.cameraActivated = [&](VirtualCamera* incoming, VirtualCamera* outgoing) {
        changes.emplace_back(incoming ? incoming->name() : "-", outgoing ? outgoing->name() : "-");
    };
    VirtualCamera& a = MakeShot("A", {0, 0, 0});
    world.Frames(3);
    VirtualCamera& b = MakeShot("B", {1, 0, 0});
    world.Frames(3);
    // Both go inactive between two frames, B first. A is never live again in between, so the
    // expected list goes straight from B to none with no B to A entry.
    b.gameObject().SetActive(false);
    a.gameObject().SetActive(false);
    world.Frames(3);
    const std::vector<std::pair<std::string, std::string>> expected = {{"A", "-"}, {"B", "A"}, {"-", "B"}};
    EXPECT_EQ(changes, expected);
}

}  // namespace
