/*
 * Checks how an axis value is built from keys, a fed gamepad value and touch drags. Tests feed
 * events into the installed module, step the world so that a frame picks them up, then read the
 * result through the static getters. GetAxis moves the key part gradually, while GetAxisRaw shows
 * it at full strength. Keys and gamepad are summed and clamped to -1..1, and touch controls add
 * their share afterwards, without a clamp.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/TouchAxisControl.h"
#include "engine/object/GameObject.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Equals 0.05, so ten frames cover half of the way from 0 to 1 and twenty cover all of it.
constexpr float kStep = 3.0f / 60.0f;  // keyboard smoothing per 1/60 s frame

class InputAxis : public ::testing::Test {
protected:
    testsupport::TestWorld world;
    // Needs the engine of the world above, and members are initialized in declaration order, so
    // world has to stay first.
    Input& input = Input::Install(world.engine());
};

TEST_F(InputAxis, KeysSmoothTowardRawAndSnapToZeroOnReverse) {
    struct Case {
        const char* axis;
        KeyCode negative, positive;
    };
    const Case cases[] = {
        {"Horizontal", KeyCode::LeftArrow, KeyCode::RightArrow},
        {"Horizontal", KeyCode::A, KeyCode::D},
        {"Vertical", KeyCode::DownArrow, KeyCode::UpArrow},
        {"Vertical", KeyCode::S, KeyCode::W},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.axis << " keys " << static_cast<int>(c.negative));
        input.KeyDown(c.positive);
        world.Frames(10);
        EXPECT_EQ(Input::GetAxisRaw(c.axis), 1.0f);
        EXPECT_NEAR(Input::GetAxis(c.axis), 10 * kStep, 1e-4f);

        input.KeyUp(c.positive);
        input.KeyDown(c.negative);
        world.Frames(1);
        EXPECT_EQ(Input::GetAxisRaw(c.axis), -1.0f);
        // Without the snap to zero, one step down from 0.5 would give 0.45 instead of -0.05.
        EXPECT_NEAR(Input::GetAxis(c.axis), -kStep, 1e-4f);  // from 0, not from +0.5
        // Only 19 more steps are needed to reach -1; the surplus frames prove that the value stops
        // there, which allows an exact comparison.
        world.Frames(30);
        EXPECT_EQ(Input::GetAxis(c.axis), -1.0f);

        input.KeyUp(c.negative);
        world.Frames(10);
        EXPECT_EQ(Input::GetAxisRaw(c.axis), 0.0f);
        // Letting go does not snap: the value glides back at the same rate, from -1 to -0.5 in ten
        // frames. The next 20 frames bring it to rest at 0, where the next case has to start.
        EXPECT_NEAR(Input::GetAxis(c.axis), -1.0f + 10 * kStep, 1e-4f);
        world.Frames(20);
        EXPECT_EQ(Input::GetAxis(c.axis), 0.0f);
    }
}

TEST_F(InputAxis, GamepadValueAddsToKeysWithinMinusOneToOne) {
    input.SetAxisValue("Horizontal", 0.4f);
    input.SetAxisValue("Vertical", -3.0f);
    input.SetAxisValue("Throttle", 0.25f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);  // fed values show from the next frame
    world.Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.4f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.4f);
    EXPECT_EQ(Input::GetAxis("Vertical"), -1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Throttle"), 0.25f);

    input.KeyDown(KeyCode::RightArrow);
    world.Frames(1);
    // The fed 0.4 still counts without being fed again. Smoothed, the key adds only 0.05 so far;
    // raw, it adds a full 1, and 1.4 is clamped to 1.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.4f + kStep, 1e-4f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    input.SetAxisValue("Horizontal", -1.0f);
    world.Frames(1);
    // The held key and the stick cancel out: 1 - 1 = 0.
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
}

TEST_F(InputAxis, UnknownAxisReadsZeroAndWarnsOnce) {
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    EXPECT_EQ(Input::GetAxisRaw("Jump"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    EXPECT_EQ(world.logs().Count(LogLevel::Warning, "'Jump'"), 1);
}

class TouchAxisControlFeeds : public ::testing::Test {
protected:
    testsupport::TestWorld world;
    Input& input = Input::Install(world.engine());
};

TEST_F(TouchAxisControlFeeds, HorizontalDragSinceLastFrameTimesSensitivity) {
    auto& control = GameObject::Create("Pad").AddComponent<TouchAxisControl>("Horizontal", 0.01f);
    struct Frame {
        const char* what;
        char op;  // d down, m move, u up, . nothing
        Vector2 at;
        float axis;
    };
    // The finger goes from x = 100 to 130, and 30 px × 0.01 = 0.3; then from 130 to 90, which
    // gives -0.4. The 200 px upward move changes nothing, because only x feeds this axis.
    const Frame frames[] = {
        {"finger down", 'd', {100, 100}, 0.0f},
        {"dragged right", 'm', {130, 100}, 0.3f},
        {"held still", '.', {}, 0.0f},
        {"dragged left", 'm', {90, 100}, -0.4f},
        {"dragged up only", 'm', {90, 300}, 0.0f},
        {"lifted", 'u', {90, 300}, 0.0f},
        {"no touch", '.', {}, 0.0f},
    };
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.what);
        if (f.op == 'd') input.PointerDown(0, f.at);
        if (f.op == 'm') input.PointerMove(0, f.at);
        if (f.op == 'u') input.PointerUp(0, f.at);
        world.Frames(1);
        EXPECT_NEAR(Input::GetAxis("Horizontal"), f.axis, 1e-5f);
        EXPECT_NEAR(Input::GetAxisRaw("Horizontal"), f.axis, 1e-5f);
    }

    // With the control enabled, the 100 px drag below would read 1.0.
    control.SetEnabled(false);
    input.PointerDown(0, {100, 100});
    world.Frames(1);
    input.PointerMove(0, {200, 100});
    world.Frames(1);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

TEST_F(TouchAxisControlFeeds, AddsUnclampedOnTopOfKeysAndGamepad) {
    GameObject& pad = GameObject::Create("Pad");
    pad.AddComponent<TouchAxisControl>("Horizontal", 0.1f);
    // Both controls follow the same finger, each with its own axis and sensitivity: 30 px × 0.02 =
    // 0.6 for this one.
    pad.AddComponent<TouchAxisControl>("Steer", 0.02f);
    input.KeyDown(KeyCode::RightArrow);
    input.SetAxisValue("Horizontal", 0.5f);
    input.PointerDown(0, {100, 100});
    world.Frames(1);
    input.PointerMove(0, {130, 100});
    world.Frames(1);
    EXPECT_NEAR(Input::GetAxisRaw("Horizontal"), 1.0f + 3.0f, 1e-5f);  // clamp(1 + 0.5) + 30 px × 0.1
    EXPECT_NEAR(Input::GetAxis("Steer"), 0.6f, 1e-5f);
}

}  // namespace
