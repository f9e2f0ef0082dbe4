/*
 * Drives Animator through small controllers built in place and checks which state it is in, how
 * far its clock has run and where it puts the model's parts. A test sets parameters, steps the
 * world by frames of 1/60 s, then reads the state; a parameter change takes effect on the next
 * frame, not at the call. The first groups cover conditions, triggers, transitions, bad names and
 * time on a bare object. The last group adds a small model with a body and an arm and compares its
 * transforms with worked-out poses.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

using Cond = AnimatorCondition;
using Param = AnimatorParameter;

// With no exit time the conditions alone decide when the transition fires, and with a duration of
// 0 the switch is immediate, without a blend. Tests that need either pass it explicitly.
AnimatorTransition Link(std::string from, std::string to, std::vector<AnimatorCondition> conditions,
                        std::optional<float> exitTime = std::nullopt, float duration = 0.0f) {
    return {std::move(from), std::move(to), std::move(conditions), exitTime, duration};
}

// Shared fixture: the aliases below only give the tests separate suite names. The world has to
// exist before Make is called, since the object is created in it.
class AnimatorTest : public ::testing::Test {
protected:
    // The controller is const and shared, so several animators can run one graph while each keeps
    // its own parameters and current state.
    Animator& Make(std::shared_ptr<const AnimatorController> controller) {
        return GameObject::Create("Runner").AddComponent<Animator>(std::move(controller));
    }
    testsupport::TestWorld world;
};

using AnimatorConditions = AnimatorTest;
using AnimatorTriggers = AnimatorTest;
using AnimatorTransitions = AnimatorTest;
using AnimatorParameters = AnimatorTest;
using AnimatorTime = AnimatorTest;

TEST_F(AnimatorConditions, FirstTransitionWhoseConditionsHoldFires) {
    const auto controller = std::make_shared<const AnimatorController>(
        AnimatorController{"Conditions",
                           {Param::Float("Speed"), Param::Bool("Grounded", true), Param::Int("Lane")},
                           {{"Idle"}, {"Run"}, {"Crouch"}, {"Fall"}, {"LaneTwo"}, {"LaneHigh"}},
                           {
                               Link("Idle", "Run", {Cond::Greater("Speed", 0.5f)}),
                               Link("Idle", "Crouch", {Cond::Less("Speed", -0.5f)}),
                               Link("Idle", "Fall", {Cond::Bool("Grounded", false)}),
                               Link("Idle", "LaneTwo", {Cond::Equals("Lane", 2)}),
                               Link("Idle", "LaneHigh", {Cond::Greater("Lane", 2)}),
                           },
                           "Idle"});
    // set changes the parameters of a fresh animator, and state is where it must be one frame
    // later.
    struct Case {
        const char* name;
        std::function<void(Animator&)> set;
        const char* state;
    };
    // Greater is strict: a Speed of exactly 0.5 stays in Idle. In the same way Lane 2 is taken by
    // the Equals link, and only 3 passes Greater than 2.
    const Case cases[] = {
        {"float greater", [](Animator& a) { a.SetFloat("Speed", 0.6f); }, "Run"},
        {"float at the threshold is not greater", [](Animator& a) { a.SetFloat("Speed", 0.5f); }, "Idle"},
        {"float less", [](Animator& a) { a.SetFloat("Speed", -1.0f); }, "Crouch"},
        {"bool equals", [](Animator& a) { a.SetBool("Grounded", false); }, "Fall"},
        {"int equals", [](Animator& a) { a.SetInteger("Lane", 2); }, "LaneTwo"},
        {"int greater", [](Animator& a) { a.SetInteger("Lane", 3); }, "LaneHigh"},
        {"int that matches nothing", [](Animator& a) { a.SetInteger("Lane", 1); }, "Idle"},
        {"two hold: the first declared wins",
         [](Animator& a) {
             // Grounded is set first, yet Run is expected: the order of the links in the
             // controller decides, not the order of the calls. Idle to Run is declared before Idle
             // to Fall.
             a.SetBool("Grounded", false);
             a.SetFloat("Speed", 1.0f);
         },
         "Run"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new animator for each case, because parameters and state would carry over. The earlier
        // ones keep running in the world but do not affect this one.
        Animator& animator = Make(controller);
        c.set(animator);
        world.Frames(1);
        EXPECT_EQ(animator.currentStateName(), c.state);
    }
    // The names and types used above all match the controller, so a warning here would mean a
    // valid call was rejected.
    EXPECT_EQ(world.logs().Count(LogLevel::Warning), 0);
}

// Run -> Jump on the trigger; Jump plays once (0.5 s) and returns to Run.
std::shared_ptr<const AnimatorController> Jumper() {
    // Exit time is counted in lengths of the state, so 1.0f means the end of Jump's 0.5 s. That
    // link has no conditions, so reaching the exit time is enough to fire it.
    return std::make_shared<const AnimatorController>(
        AnimatorController{"Jumper",
                           {Param::Trigger("Jump")},
                           {{"Run"}, {"Jump", 0.5f, false}},
                           {Link("Run", "Jump", {Cond::Trigger("Jump")}), Link("Jump", "Run", {}, 1.0f)},
                           "Run"});
}

TEST_F(AnimatorTriggers, FiringConsumesTheTrigger) {
    Animator& animator = Make(Jumper());
    animator.SetTrigger("Jump");
    // GetBool also reads triggers, which lets the test see whether one is still pending.
    EXPECT_TRUE(animator.GetBool("Jump"));
    world.Frames(1);
    EXPECT_EQ(animator.currentStateName(), "Jump");
    EXPECT_FALSE(animator.GetBool("Jump"));
    world.Frames(35);  // 0.58 s: the jump has played out
    EXPECT_EQ(animator.currentStateName(), "Run");
    // Another half second in Run shows that the used trigger does not start a second jump.
    world.Frames(30);
    EXPECT_EQ(animator.currentStateName(), "Run");
}

TEST_F(AnimatorTriggers, UnusedTriggerWaitsUntilResetOrUsed) {
    for (bool reset : {false, true}) {
        SCOPED_TRACE(reset ? "reset" : "left set");
        Animator& animator = Make(Jumper());
        animator.SetTrigger("Jump");
        world.Frames(1);
        animator.SetTrigger("Jump");  // nothing leaving Jump uses it
        if (reset) animator.ResetTrigger("Jump");
        // The first jump takes 30 of these frames. A trigger left set then fires from Run at once,
        // and the remaining frames are too few for the second jump to finish, so the animator is
        // caught in Jump. After a reset nothing is pending and it stays in Run.
        world.Frames(40);  // back in Run after 0.5 s, plus a few frames
        EXPECT_EQ(animator.currentStateName(), reset ? "Run" : "Jump");
    }
}

TEST_F(AnimatorTransitions, AnyStateFiresFromEveryStateButNotIntoItself) {
    // AnyState as the source makes the link apply whatever the current state is, with one
    // exception tested below: it does not re-enter the state it leads to.
    AnimatorTransition hit = Link(AnimatorTransition::AnyState, "Hit", {Cond::Trigger("Hit")});
    const auto controller = std::make_shared<const AnimatorController>(
        AnimatorController{"Hittable",
                           {Param::Trigger("Hit"), Param::Bool("Moving")},
                           {{"Idle"}, {"Run"}, {"Hit", 2.0f}},
                           {Link("Idle", "Run", {Cond::Bool("Moving", true)}), hit},
                           "Idle"});
    for (const char* start : {"Idle", "Run"}) {
        SCOPED_TRACE(start);
        Animator& animator = Make(controller);
        // Play puts the animator in the starting state directly. Moving stays false, so the Idle
        // to Run link cannot interfere.
        animator.Play(start);
        animator.SetTrigger("Hit");
        world.Frames(1);
        EXPECT_EQ(animator.currentStateName(), "Hit");

        world.Frames(10);
        // Hit lasts 2 s and only about 10 frames have passed, so the value is near 0.08. A restart
        // would drop it back towards 0 and fail the comparison below.
        const float before = animator.normalizedTime();
        animator.SetTrigger("Hit");
        world.Frames(1);
        EXPECT_EQ(animator.currentStateName(), "Hit");
        EXPECT_GT(animator.normalizedTime(), before);  // not restarted
        // The trigger is used up only by a transition that fires, so this one stays pending.
        EXPECT_TRUE(animator.GetBool("Hit"));          // and not consumed
    }
}

TEST_F(AnimatorTransitions, BlendKeepsTheSourceCurrentForItsDuration) {
    Animator& animator = Make(std::make_shared<const AnimatorController>(
        AnimatorController{"Blend",
                           {Param::Float("Speed")},
                           {{"Idle"}, {"Run"}},
                           {Link("Idle", "Run", {Cond::Greater("Speed", 0.5f)}, std::nullopt, 0.25f)},
                           "Idle"}));
    animator.SetFloat("Speed", 1.0f);
    world.Frames(1);
    // The first frame starts the blend. Until it ends, the source counts as the current state and
    // the target is reported as the next one.
    EXPECT_TRUE(animator.IsInTransition());
    EXPECT_EQ(animator.currentStateName(), "Idle");
    EXPECT_EQ(animator.nextStateName(), "Run");
    // These frames bring the blend to about 0.17 s of its 0.25 s, so it is still under way.
    world.Frames(10);
    EXPECT_TRUE(animator.IsInTransition());
    world.Frames(10);  // 0.35 s in all
    EXPECT_FALSE(animator.IsInTransition());
    EXPECT_EQ(animator.currentStateName(), "Run");
    EXPECT_EQ(animator.nextStateName(), "");
    // The first of the 21 frames only starts the transition, so Run's clock has counted 20. Had it
    // started when the blend ended, the value would be far smaller.
    EXPECT_NEAR(animator.normalizedTime(), 20.0f / 60.0f, 1e-4f);  // Run's clock ran during the blend
}

TEST_F(AnimatorParameters, UnknownOrMistypedNameIsIgnoredWithOneWarning) {
    Animator& animator = Make(std::make_shared<const AnimatorController>(
        AnimatorController{"Small", {Param::Bool("Grounded", true)}, {{"Idle"}}, {}, ""}));
    // Three rounds, so a warning repeated on each call would be counted three times below.
    for (int i = 0; i < 3; ++i) {
        animator.SetBool("Nope", true);
        // Reading an unknown name gives 0 and shares its single warning with the failed SetBool
        // above.
        EXPECT_EQ(animator.GetFloat("Nope"), 0.0f);
        // Grounded is a bool, so the float call must leave it alone; a converted 0 would turn it
        // false.
        animator.SetFloat("Grounded", 0.0f);
        animator.Play("Nowhere");
    }
    EXPECT_TRUE(animator.GetBool("Grounded"));
    EXPECT_EQ(animator.currentStateName(), "Idle");
    EXPECT_EQ(world.logs().Count(LogLevel::Warning, "'Nope'"), 1);
    EXPECT_EQ(world.logs().Count(LogLevel::Warning, "'Grounded'"), 1);
    EXPECT_EQ(world.logs().Count(LogLevel::Warning, "'Nowhere'"), 1);
}

TEST_F(AnimatorTime, AdvancesByScaledTimeTimesSpeed) {
    const auto controller =
        std::make_shared<const AnimatorController>(AnimatorController{"Loop", {}, {{"Idle", 1.0f}}, {}, ""});
    // The expected value is 0.5 s x speed x time scale, divided by the state's 1 s length.
    struct Case {
        const char* name;
        float speed, timeScale, normalizedAfterHalfASecond;
    };
    // Double speed ends at 0.5 x 2 = 1.0: a looping state reports the full loop here rather than
    // wrapping to 0.
    const Case cases[] = {
        {"plain", 1.0f, 1.0f, 0.5f},
        {"double speed", 2.0f, 1.0f, 1.0f},
        {"slow motion", 1.0f, 0.5f, 0.25f},
        {"frozen", 0.0f, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The time scale is global and stays as set, so each case sets its own before any frame
        // runs.
        Time::SetTimeScale(c.timeScale);
        Animator& animator = Make(controller);
        animator.SetSpeed(c.speed);
        world.Frames(30);
        EXPECT_NEAR(animator.normalizedTime(), c.normalizedAfterHalfASecond, 1e-4f);
    }
}

TEST_F(AnimatorTime, DisabledAnimatorHoldsItsStateUntilEnabled) {
    Animator& animator = Make(std::make_shared<const AnimatorController>(
        AnimatorController{"Go",
                           {Param::Bool("Go")},
                           {{"Idle"}, {"Run"}},
                           {Link("Idle", "Run", {Cond::Bool("Go", true)})},
                           ""}));
    world.Frames(6);
    animator.SetEnabled(false);
    // A disabled animator still accepts parameters; the change waits and is acted on in the first
    // frame after enabling.
    animator.SetBool("Go", true);
    const float before = animator.normalizedTime();
    world.Frames(30);
    EXPECT_EQ(animator.currentStateName(), "Idle");
    // Exact equality on purpose: the clock must not move at all while disabled.
    EXPECT_EQ(animator.normalizedTime(), before);
    animator.SetEnabled(true);
    world.Frames(1);
    EXPECT_EQ(animator.currentStateName(), "Run");
}

// A runner with a body that bobs and an arm that swings.
class AnimatorPosesModel : public AnimatorTest {
protected:
    // Builds Runner/Body/ArmL with a rest pose that is not zero, so a motion that replaced the
    // rest values instead of adding to them would be noticed. The poses are set before a test adds
    // the Animator, because they are the rest it moves around.
    void SetUp() override {
        GameObject& model = GameObject::Create("Runner");
        GameObject& body = GameObject::Create("Body", &model.transform());
        GameObject& arm = GameObject::Create("ArmL", &body.transform());
        body.transform().SetLocalPosition({0, 1, 0});
        arm.transform().SetLocalPosition({0.3f, 0.5f, 0});
        arm.transform().SetLocalRotation(Quat::Euler(0, 10, 0));
        modelObject = &model;
        bodyPart = &body.transform();
        armPart = &arm.transform();
    }
    // Borrowed pointers into the model, filled by SetUp; they are usable only while the world and
    // its objects live.
    GameObject* modelObject = nullptr;
    Transform* bodyPart = nullptr;
    Transform* armPart = nullptr;
};

TEST_F(AnimatorPosesModel, StateSwingsAndBobsNamedPartsAroundTheirRest) {
    // Parts are named by their path below the animated object, so the path does not start with
    // Runner.
    PartMotion swing{"Body/ArmL"};
    // Swing gives the peak angles and bob the peak offset; the value at any moment is that peak
    // times a sine over the loop.
    swing.swing = {40, 0, 0};
    PartMotion bob{"Body"};
    bob.bob = {0, 0.1f, 0};
    AnimatorController controller{"Run", {}, {{"Run", 1.0f, true, {swing, bob}}}, {}, ""};
    modelObject->AddComponent<Animator>(std::move(controller));

    world.Frames(15);  // a quarter loop: both sines at +1
    EXPECT_TRUE(
        Quat::Approximately(armPart->localRotation(), Quat::Euler(0, 10, 0) * Quat::Euler(40, 0, 0), 0.1f));
    // Rest height 1 plus the full bob of 0.1. The arm's own local position is unchanged, since it
    // has only a swing.
    EXPECT_TRUE(Vec3::Approximately(bodyPart->localPosition(), {0, 1.1f, 0}));
    EXPECT_TRUE(Vec3::Approximately(armPart->localPosition(), {0.3f, 0.5f, 0}));
    // 45 of 60 frames in total. Both sines are at their lowest, so the body is at 1 - 0.1 = 0.9
    // and the arm is swung by -40 degrees from its rest.
    world.Frames(30);  // three quarters: both at -1
    EXPECT_TRUE(
        Quat::Approximately(armPart->localRotation(), Quat::Euler(0, 10, 0) * Quat::Euler(-40, 0, 0), 0.1f));
    EXPECT_TRUE(Vec3::Approximately(bodyPart->localPosition(), {0, 0.9f, 0}));
}

TEST_F(AnimatorPosesModel, TransitionBlendsBetweenPoses) {
    PartMotion lean{"Body/ArmL"};
    // Rotation and position are fixed offsets from the rest pose, unlike swing and bob, so the
    // expected values depend only on the blend weight.
    lean.rotation = {0, 0, 40};
    lean.position = {0, 0.2f, 0};
    AnimatorController controller{"Lean",
                                  {Param::Trigger("Lean")},
                                  {{"Idle"}, {"Lean", 1.0f, true, {lean}}},
                                  {Link("Idle", "Lean", {Cond::Trigger("Lean")}, std::nullopt, 0.5f)},
                                  ""};
    Animator& animator = modelObject->AddComponent<Animator>(std::move(controller));
    const Quaternion rest = Quat::Euler(0, 10, 0);
    animator.SetTrigger("Lean");
    // This frame only starts the blend, which is why it is stepped apart from the 15 that advance
    // it.
    world.Frames(1);
    world.Frames(15);  // half of the blend
    // 0.25 s of a 0.5 s blend is a weight of one half. Idle moves nothing and so stands for the
    // rest pose, giving 20 of the 40 degrees and a height of 0.5 + 0.1 = 0.6.
    EXPECT_TRUE(Quat::Approximately(armPart->localRotation(), rest * Quat::Euler(0, 0, 20), 0.1f));
    EXPECT_TRUE(Vec3::Approximately(armPart->localPosition(), {0.3f, 0.6f, 0}));
    world.Frames(30);
    EXPECT_FALSE(animator.IsInTransition());
    EXPECT_TRUE(Quat::Approximately(armPart->localRotation(), rest * Quat::Euler(0, 0, 40), 0.1f));
    EXPECT_TRUE(Vec3::Approximately(armPart->localPosition(), {0.3f, 0.7f, 0}));
}

TEST_F(AnimatorPosesModel, WithoutPosesTheGraphRunsAndPartsStayPut) {
    PartMotion swing{"Body/ArmL"};
    swing.swing = {40, 0, 0};
    // The model has no Tail, so this motion finds no part. It must not stop the arm's swing in the
    // same state.
    PartMotion tail{"Body/Tail"};
    tail.swing = {0, 30, 0};
    AnimatorController controller{"Run", {}, {{"Run", 1.0f, true, {swing, tail}}}, {}, ""};
    Animator& animator = modelObject->AddComponent<Animator>(std::move(controller));

    animator.SetApplyPoses(false);
    world.Frames(15);
    // 15 of 60 frames: the clock advances although no pose is applied. The swing would be at its
    // peak here, so an arm that moved would clearly show.
    EXPECT_NEAR(animator.normalizedTime(), 0.25f, 1e-4f);
    EXPECT_TRUE(Quat::Approximately(armPart->localRotation(), Quat::Euler(0, 10, 0)));

    animator.SetApplyPoses(true);
    // A third of the way through the loop the swing is still about 35 degrees, far from rest.
    world.Frames(5);
    EXPECT_FALSE(Quat::Approximately(armPart->localRotation(), Quat::Euler(0, 10, 0)));
    world.Frames(5);
    EXPECT_EQ(world.logs().Count(LogLevel::Warning, "Body/Tail"), 1);  // the missing part, once
}

}  // namespace
