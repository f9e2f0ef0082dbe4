/*
 * Checks which components the engine calls in each frame pass, in what order, and what happens
 * when components change while a pass is running. The small component types below override
 * different callbacks, and those that do something append a line to one shared list. Tests step
 * the world and compare that list with the expected calls, or ask the engine for the size of a
 * pass.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Outlives each test, so the fixture clears it in SetUp; otherwise calls from an earlier test
// would show up in the next.
std::vector<std::string> calls;

// Notes its Update and LateUpdate; `onUpdate` lets a test act in the middle of a pass.
class Noter : public Component {
public:
    explicit Noter(std::string label) : label(std::move(label)) {}
    void Update() override {
        calls.push_back(label + ":Update");
        // Runs after the note is written, so this component's own Update is on record before the
        // hook changes anything.
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { calls.push_back(label + ":LateUpdate"); }
    std::string label;
    std::function<void()> onUpdate;
};

class Quiet : public Component {
public:
    // Overrides a callback that is not a frame pass, which must not earn the type a place in any
    // of them.
    void OnEnable() override {}
};

class LateOnly : public Component {
public:
    void LateUpdate() override { calls.push_back("late:LateUpdate"); }
};

class FixedOnly : public Component {
public:
    void FixedUpdate() override {}
};

class Walker : public Component {
public:
    void Update() override { calls.push_back("walker:Update"); }
};
// Overrides nothing itself: the base's Update is what it runs.
class Runner : public Walker {
public:
    void Start() override {}
};

TEST(FrameCallbacks, AreTheOnesTheTypeOrItsBasesOverride) {
    EXPECT_EQ(FrameCallbacksOf<Quiet>(), 0);
    EXPECT_EQ(FrameCallbacksOf<LateOnly>(), kLateUpdateCallback);
    EXPECT_EQ(FrameCallbacksOf<FixedOnly>(), kFixedUpdateCallback);
    EXPECT_EQ(FrameCallbacksOf<Runner>(), kUpdateCallback);
    EXPECT_EQ(FrameCallbacksOf<Noter>(), kUpdateCallback | kLateUpdateCallback);
}

class FramePassesTest : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
    Noter& Add(const std::string& label) { return GameObject::Create(label).AddComponent<Noter>(label); }
    testsupport::TestWorld world;
};

TEST_F(FramePassesTest, OnlyComponentsWithTheCallbackAreInItsPass) {
    GameObject& go = GameObject::Create("Mixed");
    for (int i = 0; i < 3; ++i) go.AddComponent<Quiet>();
    go.AddComponent<LateOnly>();
    GameObject::Create("Runner").AddComponent<Runner>();
    world.Frames(1);
    EXPECT_EQ(world.engine().FramePassSize(kFixedUpdateCallback), 0);
    EXPECT_EQ(world.engine().FramePassSize(kUpdateCallback), 1);
    EXPECT_EQ(world.engine().FramePassSize(kLateUpdateCallback), 1);
    // LateOnly was added first, yet its call comes last: the Update pass is complete before
    // LateUpdate begins.
    EXPECT_EQ(calls, (std::vector<std::string>{"walker:Update", "late:LateUpdate"}));
}

TEST_F(FramePassesTest, ReEnabledComponentKeepsItsRegistrationPlace) {
    Noter& a = Add("a");
    Add("b");
    Add("c");
    world.Frames(1);
    a.SetEnabled(false);
    world.Frames(1);
    a.SetEnabled(true);
    // Drops the notes of the two earlier frames, so only the order after re-enabling is compared.
    calls.clear();
    world.Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:Update", "b:Update", "c:Update", "a:LateUpdate", "b:LateUpdate",
                                               "c:LateUpdate"}));
}

// What one component does in its Update to the one after it, and what the rest of that frame
// and the next one see.
TEST_F(FramePassesTest, ChangesDuringAPassTakeEffectAsTheFrameOrderSays) {
    struct Case {
        const char* what;
        // Plain function pointers, so the lambdas in the table cannot capture anything and get the
        // target as an argument.
        void (*before)(Noter& target);  // between the frames, when set
        void (*act)(Noter& target);
        std::vector<std::string> thisFrame, nextFrame;
    };
    const std::vector<std::string> firstOnly = {"first:Update", "first:LateUpdate"};
    const std::vector<std::string> both = {"first:Update", "target:Update", "first:LateUpdate", "target:LateUpdate"};
    const std::vector<std::string> targetLate = {"first:Update", "first:LateUpdate", "target:LateUpdate"};
    const Case cases[] = {
        {"disabled: not called again", nullptr, [](Noter& t) { t.SetEnabled(false); }, firstOnly, firstOnly},
        {"deactivated: not called again", nullptr, [](Noter& t) { t.gameObject().SetActive(false); }, firstOnly,
         firstOnly},
        {"destroyed: called until the frame ends", nullptr, [](Noter& t) { Destroy(t.gameObject()); }, both,
         firstOnly},
        {"enabled: waits for the next pass", [](Noter& t) { t.SetEnabled(false); },
         [](Noter& t) { t.SetEnabled(true); }, targetLate, both},
        {"disabled and enabled again: waits for the next pass", nullptr,
         [](Noter& t) {
             // Switching off and on within one pass costs the target its turn in that Update pass.
             // LateUpdate has not begun yet, so it is called there in the same frame.
             t.SetEnabled(false);
             t.SetEnabled(true);
         },
         targetLate, both},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Noter& first = Add("first");
        Noter& target = Add("target");
        // One case destroys the target, after which the plain reference must not be used; this
        // handle tells whether the object still exists.
        Ref<GameObject> targetObject(target.gameObject());
        // Lets both components go through a full frame first, so the change under test hits
        // components that are already running.
        world.Frames(1);
        if (c.before) c.before(target);
        first.onUpdate = [&target, act = c.act] { act(target); };
        calls.clear();
        world.Frames(1);
        EXPECT_EQ(calls, c.thisFrame);
        // The change must happen only once. Left in place, the hook would act again in the next
        // frame, even on a target that has been destroyed.
        first.onUpdate = nullptr;
        calls.clear();
        world.Frames(1);
        EXPECT_EQ(calls, c.nextFrame);
        Destroy(first.gameObject());
        if (GameObject* alive = targetObject.get()) Destroy(*alive);
        // Destroyed objects are still called until the frame ends, so one more frame is needed
        // before the next case adds its own pair.
        world.Frames(1);
    }
}

}  // namespace
