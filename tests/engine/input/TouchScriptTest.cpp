/*
 * Checks that a scripted gesture plays out on the exact frames it names, and that a script can
 * outlive the engine it feeds. The script is set up once and then advances as the world steps,
 * with no further calls from the test; results are read through the static touch getters.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <optional>

#include "engine/input/Input.h"
#include "engine/input/TouchScript.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

class TouchScriptPlay : public ::testing::Test {
protected:
    testsupport::TestWorld world;
    Input& input = Input::Install(world.engine());
};

TEST_F(TouchScriptPlay, DragReachesEachStepOnItsFrame) {
    TouchScript script(input);
    // Starts on frame 2 with finger 5 and takes three moves of (100, 50) each, so the target is
    // reached on frame 5 and the lift follows on frame 6.
    script.Drag(2, {100, 100}, {400, 250}, 3, 5);
    struct Expected {
        std::optional<TouchPhase> phase;  // none: no touch
        Vector2 position;
    };
    const Expected frames[] = {
        {std::nullopt, {}},
        {TouchPhase::Began, {100, 100}},
        {TouchPhase::Moved, {200, 150}},
        {TouchPhase::Moved, {300, 200}},
        {TouchPhase::Moved, {400, 250}},
        {TouchPhase::Ended, {400, 250}},
        {std::nullopt, {}},
    };
    for (int i = 0; i < static_cast<int>(std::size(frames)); ++i) {
        SCOPED_TRACE(::testing::Message() << "frame " << i + 1);
        world.Frames(1);
        const Expected& e = frames[i];
        ASSERT_EQ(Input::touchCount(), e.phase ? 1 : 0);
        if (!e.phase) continue;
        const Touch t = Input::GetTouch(0);
        EXPECT_EQ(t.fingerId, 5);
        EXPECT_EQ(t.phase, *e.phase);
        EXPECT_NEAR(t.position.x, e.position.x, 1e-3f);
        EXPECT_NEAR(t.position.y, e.position.y, 1e-3f);
    }
    EXPECT_TRUE(script.finished());
}

TEST_F(TouchScriptPlay, StopsQuietlyWhenTheEngineGoesFirst) {
    auto other = std::make_unique<testsupport::TestWorld>();
    auto script = std::make_unique<TouchScript>(Input::Install(other->engine()));
    script->Tap(1, {10, 10});
    other->Frames(1);
    // Shows that the script really was playing in this world before the world is destroyed.
    EXPECT_EQ(Input::touchCount(), 1);
    other.reset();
    script.reset();  // must not touch the module that is gone
}

}  // namespace
