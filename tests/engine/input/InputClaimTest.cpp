#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/TouchAxisControl.h"
#include "engine/object/GameObject.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

class InputClaim : public ::testing::Test {
protected:
    testsupport::TestWorld world;
    Input& input = Input::Install(world.engine());
};

TEST_F(InputClaim, AClaimedFingerLeavesTheGameQueriesUntilItEnds) {
    input.PointerDown(1, {10, 10});
    input.PointerDown(2, {20, 20});
    input.PointerDown(3, {30, 30});
    world.Frames(1);
    input.ClaimPointer(2);
    input.ClaimPointer(99);  // no such finger: ignored
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 3);
    EXPECT_EQ(input.rawTouchCount(), 3);
    EXPECT_EQ(input.rawTouch(1).fingerId, 2);

    input.ClaimPointer(1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);  // the first finger the game still owns

    input.PointerUp(2, {20, 20});
    world.Frames(1);
    EXPECT_EQ(Input::touchCount(), 1);  // its Ended frame stays hidden too
    EXPECT_TRUE(input.IsClaimed(2));
    world.Frames(1);
    input.PointerDown(2, {20, 20});  // a new press of the same finger is the game's again
    world.Frames(1);
    EXPECT_FALSE(input.IsClaimed(2));
    EXPECT_EQ(Input::touchCount(), 2);
}

TEST_F(InputClaim, TouchControlsFollowTheFirstUnclaimedFinger) {
    GameObject::Create("Steering").AddComponent<TouchAxisControl>("Horizontal", 0.01f);
    input.PointerDown(1, {100, 10});
    input.PointerDown(2, {100, 500});
    world.Frames(1);
    input.PointerMove(1, {200, 10});   // +100 px: 1.0
    input.PointerMove(2, {150, 500});  // +50 px: 0.5
    world.Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    input.ClaimPointer(1);  // takes effect at once, this very frame
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.5f);
    input.ClaimPointer(2);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
}

}  // namespace
