/*
 * Checks that presses and releases of keys and mouse buttons show up as one-frame edges, even when
 * both arrive between two frames. Each device is wrapped in a set of functions, so the same
 * timings run against all of them, and what the getters report is written as a compact string, one
 * section per frame. A second test drives a key through a script instead of feeding it by hand.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/input/Input.h"
#include "engine/input/TouchScript.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

class InputKeys : public ::testing::Test {
protected:
    testsupport::TestWorld world;
    Input& input = Input::Install(world.engine());
};

TEST_F(InputKeys, EdgesLastOneFrameAndNoPressIsLost) {
    struct Device {
        const char* name;
        std::function<void(Input&, bool press)> feed;
        std::function<bool()> held, down, up;
    };
    const Device devices[] = {
        {"key", [](Input& in, bool press) { press ? in.KeyDown(KeyCode::Space) : in.KeyUp(KeyCode::Space); },
         [] { return Input::GetKey(KeyCode::Space); }, [] { return Input::GetKeyDown(KeyCode::Space); },
         [] { return Input::GetKeyUp(KeyCode::Space); }},
        {"mouse button",
         [](Input& in, bool press) { press ? in.MouseButtonDown(1, {}) : in.MouseButtonUp(1, {}); },
         [] { return Input::GetMouseButton(1); }, [] { return Input::GetMouseButtonDown(1); },
         [] { return Input::GetMouseButtonUp(1); }},
    };
    struct Timing {
        const char* name;
        // Frame numbers count from 1, and the event is fed just before that frame runs. When both
        // are equal, the press goes in first.
        int pressBefore, releaseBefore;
        const char* frames;  // per frame: v pressed this frame, h held, ^ released this frame
    };
    // In the second timing the key is already up when frame 1 runs, yet that frame reports pressed
    // and held; the release is put off to frame 2.
    const Timing timings[] = {
        {"held two frames", 1, 3, "vh|h|^|"},
        {"pressed and released between two frames", 1, 1, "vh|^||"},
    };
    // All cases share one input module. This works because every timing ends on an idle frame,
    // with nothing held.
    for (const Device& d : devices) {
        for (const Timing& t : timings) {
            SCOPED_TRACE(std::string(d.name) + ", " + t.name);
            std::string seen;
            for (int frame = 1; frame <= 4; ++frame) {
                if (frame == t.pressBefore) d.feed(input, true);
                if (frame == t.releaseBefore) d.feed(input, false);
                world.Frames(1);
                if (frame > 1) seen += '|';
                if (d.down()) seen += 'v';
                if (d.held()) seen += 'h';
                if (d.up()) seen += '^';
            }
            EXPECT_EQ(seen, t.frames);
        }
    }
}

TEST_F(InputKeys, ScriptedPressHoldsTheKeyForItsFrames) {
    TouchScript script(input);
    // Down on frame 2 and held for two frames, so the release edge falls on frame 4.
    script.Press(2, KeyCode::Escape, 2);
    world.Frames(1);
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    world.Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    world.Frames(1);
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    world.Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_TRUE(script.finished());
}

}  // namespace
