/*
 * Checks when coroutines on a component resume and when their frames are freed. Script's routines
 * write to a log or hold a FrameProbe, and the tests step a TestWorld, then compare the log and
 * the count of live frames. Log lines that carry a frame number pin the exact frame of a resume.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Counts live routine frames: a local of this type lives in each frame.
struct FrameProbe {
    explicit FrameProbe(int& live) : live_(live) { ++live_; }
    // Runs both when the body ends and when a suspended frame is destroyed, so either way of
    // ending a routine lowers the count.
    ~FrameProbe() { --live_; }
    int& live_;
};

class Script : public Component {
public:
    std::vector<std::string> log;
    int liveFrames = 0;

    Routine Sequence() {
        FrameProbe probe(liveFrames);
        log.push_back("begin");
        co_await Wait(0.3f);
        log.push_back("after 0.3 at " + std::to_string(Time::frameCount()));
        // Sequence stays suspended while the child runs, so two frames are alive until the child
        // ends.
        co_await Child();
        log.push_back("after child");
        co_await NextFrame();
        log.push_back("next frame " + std::to_string(Time::frameCount()));
    }
    Routine Child() {
        FrameProbe probe(liveFrames);
        log.push_back("child");
        co_await Wait(0.1f);
        log.push_back("child done");
    }
    Routine Forever() {
        FrameProbe probe(liveFrames);
        // The loop has no exit, so the probe goes away only if the frame is destroyed from
        // outside.
        for (;;) co_await NextFrame();
    }
    Routine StopsItself() {
        FrameProbe probe(liveFrames);
        co_await NextFrame();
        StopAllCoroutines();
        log.push_back("still runs to its next wait");
        co_await NextFrame();
        log.push_back("never");
    }
    // The flag is polled through the pointer, so the bool must outlive the routine.
    Routine RealAndUntil(bool* flag) {
        co_await WaitRealtime(0.5f);
        log.push_back("real");
        co_await WaitUntil([flag] { return *flag; });
        log.push_back("until");
    }
    Routine EndOfFrameThenNext() {
        co_await EndOfFrame();
        log.push_back("eof " + std::to_string(Time::frameCount()));
    }
    bool recordLate = false;
    void LateUpdate() override {
        if (recordLate) log.push_back("late " + std::to_string(Time::frameCount()));
    }
};

class RoutineTest : public ::testing::Test {
protected:
    Script& MakeScript() { return GameObject::Create("S").AddComponent<Script>(); }
    testsupport::TestWorld world;
};

TEST_F(RoutineTest, WaitsChildrenAndFramesResumeInOrder) {
    Script& s = MakeScript();
    s.StartCoroutine(s.Sequence());
    EXPECT_EQ(s.log, (std::vector<std::string>{"begin"})) << "runs at once to its first wait";
    world.Frames(40);
    // 0.3 s at 1/60 s per frame is frame 18; the child's 0.1 s ends on frame 24.
    EXPECT_EQ(s.log, (std::vector<std::string>{"begin", "after 0.3 at 18", "child", "child done", "after child",
                                               "next frame 25"}));
    EXPECT_EQ(s.liveFrames, 0);
    EXPECT_EQ(world.engine().routines().count(), 0);
}

TEST_F(RoutineTest, DeactivationAndDestructionEndRoutinesAndFreeTheirFrames) {
    Script& s = MakeScript();
    s.StartCoroutine(s.Sequence());
    world.Frames(20);  // now inside the child
    // Frame 20 lies between the child's start at 18 and its end at 24, so parent and child are
    // both suspended.
    EXPECT_EQ(s.liveFrames, 2);
    s.gameObject().SetActive(false);
    EXPECT_EQ(s.liveFrames, 0);
    s.gameObject().SetActive(true);
    world.Frames(60);
    // Reactivating does not revive the routine: 60 frames are ample for the child's 0.1 s wait,
    // yet its next line is absent.
    EXPECT_EQ(s.log.back(), "child");

    s.StartCoroutine(s.Forever());
    EXPECT_EQ(s.liveFrames, 1);
    Destroy(s.gameObject());
    world.Frames(1);
    // The script goes with its object, so the engine's count is read instead of s.liveFrames.
    EXPECT_EQ(world.engine().routines().count(), 0);
}

TEST_F(RoutineTest, StoppingFromInsideTakesEffectAtTheNextWait) {
    Script& s = MakeScript();
    s.StartCoroutine(s.StopsItself());
    world.Frames(5);
    EXPECT_EQ(s.log, (std::vector<std::string>{"still runs to its next wait"}));
    EXPECT_EQ(s.liveFrames, 0);
}

TEST_F(RoutineTest, RealtimeWaitsIgnoreTimeScale) {
    Script& s = MakeScript();
    bool flag = false;
    Time::SetTimeScale(0.0f);
    s.StartCoroutine(s.RealAndUntil(&flag));
    // A scaled wait would never end at time scale 0. Here 0.45 s falls short of the 0.5 s wait,
    // and the next 0.1 s brings the total to 0.55 s.
    world.RunFor(0.45f);
    EXPECT_TRUE(s.log.empty());
    world.RunFor(0.1f);
    EXPECT_EQ(s.log, (std::vector<std::string>{"real"}));
    flag = true;
    world.Frames(1);
    EXPECT_EQ(s.log, (std::vector<std::string>{"real", "until"}));
}

TEST_F(RoutineTest, EndOfFrameComesAfterLateUpdate) {
    Script& s = MakeScript();
    s.recordLate = true;
    world.Frames(1);
    // Drops the entry of frame 1, so the log shows just the order within frame 2.
    s.log.clear();
    s.StartCoroutine(s.EndOfFrameThenNext());
    world.Frames(1);
    EXPECT_EQ(s.log, (std::vector<std::string>{"late 2", "eof 2"}));
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    Script& s = MakeScript();
    s.gameObject().SetActive(false);
    EXPECT_FALSE(s.StartCoroutine(s.Forever()));
    EXPECT_EQ(s.liveFrames, 0);
    EXPECT_EQ(world.Errors(), 1);
}

}  // namespace
