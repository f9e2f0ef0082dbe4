/*
 * Checks the life of a touch from finger down to its disappearance: phases, positions, deltas,
 * finger order, tap counts and touches simulated by the mouse. Events are fed between frames and
 * become visible once the world has stepped, so each test alternates feeding, stepping and
 * reading. A touch reports Ended or Canceled for one frame and is gone in the next. Events that
 * arrive together are spread out so that Began is still seen before Ended.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/TouchScript.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

class InputTouch : public ::testing::Test {
protected:
    testsupport::TestWorld world;
    Input& input = Input::Install(world.engine());
};

const char* Name(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "Began";
        case TouchPhase::Moved:
            return "Moved";
        case TouchPhase::Stationary:
            return "Stationary";
        case TouchPhase::Ended:
            return "Ended";
        case TouchPhase::Canceled:
            return "Canceled";
    }
    // Reached only by a value outside the five phases; it keeps such a value visible in the
    // compared string.
    return "?";
}

// The first touch's phase each frame, "-" when there is none: "Began Ended -".
std::string PhasesOver(int frames, const std::function<void(int frame)>& feedBefore,
                       testsupport::TestWorld& world) {
    // Feeding comes before the step, so an event for frame 3 already shows in the third word.
    std::string seen;
    for (int frame = 1; frame <= frames; ++frame) {
        feedBefore(frame);
        world.Frames(1);
        if (!seen.empty()) seen += ' ';
        seen += Input::touchCount() == 0 ? "-" : Name(Input::GetTouch(0).phase);
    }
    return seen;
}

TEST_F(InputTouch, PhasesFollowTheFingerFrameByFrame) {
    struct Feed {
        // Feeds for the same frame are applied in table order, which matters where a finger is
        // lifted and put down again before frame 3.
        int beforeFrame;
        char op;  // d down, m move, u up, c cancel
        Vector2 at;
    };
    struct Case {
        const char* name;
        std::vector<Feed> feeds;
        const char* phases;
    };
    const Case cases[] = {
        {"tap", {{1, 'd', {10, 10}}, {3, 'u', {10, 10}}}, "Began Stationary Ended -"},
        {"drag",
         {{1, 'd', {10, 10}}, {2, 'm', {20, 10}}, {3, 'm', {35, 10}}, {4, 'u', {35, 10}}},
         "Began Moved Moved Ended -"},
        {"press and release between two frames", {{1, 'd', {10, 10}}, {1, 'u', {10, 10}}}, "Began Ended -"},
        {"down, move and up between two frames",
         {{1, 'd', {10, 10}}, {1, 'm', {30, 10}}, {1, 'u', {30, 10}}},
         "Began Ended -"},
        {"lifted and put down again between two frames",
         {{1, 'd', {10, 10}}, {3, 'u', {10, 10}}, {3, 'd', {10, 10}}},
         "Began Stationary Ended Began Stationary"},
        {"canceled by the system", {{1, 'd', {10, 10}}, {2, 'c', {}}}, "Began Canceled -"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected string sets how many frames to run: "Began Stationary Ended -" has three
        // spaces, so four frames.
        const int words = static_cast<int>(std::count(c.phases, c.phases + std::strlen(c.phases), ' ')) + 1;
        const std::string phases = PhasesOver(
            words,
            [&](int frame) {
                for (const Feed& f : c.feeds) {
                    if (f.beforeFrame != frame) continue;
                    if (f.op == 'd') input.PointerDown(4, f.at);
                    if (f.op == 'm') input.PointerMove(4, f.at);
                    if (f.op == 'u') input.PointerUp(4, f.at);
                    if (f.op == 'c') input.PointerCancel(4);
                }
            },
            world);
        EXPECT_EQ(phases, c.phases);
        // One case ends with the finger still down. The first of the two frames reports it as
        // Ended, the second removes it, so the next case starts without touches.
        input.PointerUp(4, {10, 10});  // clear the finger before the next case
        world.Frames(2);
    }
}

TEST_F(InputTouch, MovedReportsWhereTheFingerIsAndHowFarSinceLastFrame) {
    input.PointerDown(1, {100, 200});
    world.Frames(1);
    input.PointerMove(1, {130, 190});
    input.PointerMove(1, {150, 180});  // several moves in one frame add up
    world.Frames(1);
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(t.position, Vector2(150, 180));
    // Measured from the position in the previous frame, not from the last move: 150 - 100 = 50 and
    // 180 - 200 = -20.
    EXPECT_EQ(t.deltaPosition, Vector2(50, -20));

    world.Frames(1);
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Stationary);
    EXPECT_EQ(t.deltaPosition, Vector2(0, 0));

    // The lift carries its own position, so the last stretch from x = 150 to 160 must still be
    // reported, together with the Ended phase.
    input.PointerUp(1, {160, 180});
    world.Frames(1);
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Ended);
    EXPECT_EQ(t.deltaPosition, Vector2(10, 0));
    EXPECT_NEAR(t.deltaTime, 2.0f / 60.0f, 1e-4f);  // since the last move, two frames ago
}

TEST_F(InputTouch, CountsFingersInTheOrderTheyWentDown) {
    // Ids 3 and 7 differ from the indexes 0 and 1, so mixing up finger id and touch index would
    // fail here.
    input.PointerDown(3, {10, 10});
    world.Frames(1);
    input.PointerDown(7, {500, 10});
    world.Frames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 7);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);

    input.PointerUp(3, {10, 10});
    world.Frames(1);
    EXPECT_EQ(Input::touchCount(), 2);  // the lifted finger is still reported, as Ended
    world.Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    // Once finger 3 is gone, finger 7 moves down to index 0, so an index does not identify a
    // finger across frames.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
}

TEST_F(InputTouch, MouseDrivesTouchZeroWhileSimulating) {
    input.MouseButtonDown(0, {50, 60});
    world.Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(50, 60));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

    input.MouseMove({70, 60});
    world.Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(20, 0));

    input.MouseButtonUp(0, {70, 60});
    world.Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    world.Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);

    // A moving mouse with no button down, another button, or simulation off: no touch.
    input.MouseMove({80, 80});
    input.MouseButtonDown(1, {80, 80});
    world.Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    // Only the simulated touch is switched off; the mouse button itself must still read as held.
    input.SetSimulateTouchesWithMouse(false);
    input.MouseButtonDown(0, {80, 80});
    world.Frames(1);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTouch, QuickSecondTapAtTheSameSpotCountsTwo) {
    TouchScript script(input);
    // The second tap is 5 px away and three frames later, so it counts as two. The third is 295 px
    // away and starts over at one. The fourth hits the same spot as the third, but 53 frames
    // later, which is too late to continue the count.
    script.Tap(1, {100, 100}).Tap(4, {105, 100}).Tap(7, {400, 100}).Tap(60, {400, 100});
    const std::pair<int, int> framesAndCounts[] = {{1, 1}, {4, 2}, {7, 1}, {60, 1}};
    int frame = 0;
    for (auto [at, count] : framesAndCounts) {
        // Steps only the difference to the next tap (1, 3, 3, then 53 frames), since the world
        // keeps running from where it stands.
        world.Frames(at - frame);
        frame = at;
        SCOPED_TRACE(at);
        ASSERT_EQ(Input::touchCount(), 1);
        EXPECT_EQ(Input::GetTouch(0).tapCount, count);
    }
}

TEST_F(InputTouch, NoModuleMeansNoInput) {
    // The fixture has installed input in its own world, but the static getters follow the current
    // engine, which is now this one. They must return neutral values instead of failing.
    testsupport::TestWorld bare;  // current engine now, without input
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

}  // namespace
