/*
 * Checks how the static Tweens functions find tweens by id or by target, and what they count as
 * tweening or playing. The tests start tweens with different ids and targets, then kill or pause
 * some and check that the others are unaffected.
 */
#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

class TweenLookup : public ::testing::Test {
protected:
    testsupport::TestWorld world;
};

TEST_F(TweenLookup, KillByIdOrTargetReachesOnlyThoseTweens) {
    Transform& a = GameObject::Create("A").transform();
    Transform& b = GameObject::Create("B").transform();
    float x = 0.0f;
    DOMove(a, {1, 0, 0}, 1.0f).SetId("coin");
    Tween scale = DOScale(a, 2.0f, 1.0f);
    DOMove(b, {0, 1, 0}, 1.0f);
    Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f).SetId(7);
    world.Frames(1);

    EXPECT_TRUE(Tweens::IsTweening("coin"));
    EXPECT_TRUE(Tweens::IsTweening(7));
    // The number 7 and the text "7" are different ids.
    EXPECT_FALSE(Tweens::IsTweening("7"));
    // Two of the running tweens have no id, yet an empty id does not match them.
    EXPECT_FALSE(Tweens::IsTweening(TweenId{}));
    EXPECT_TRUE(Tweens::IsTweening(a));
    EXPECT_FALSE(Tweens::IsTweening(a.gameObject()));  // shortcuts target the transform
    EXPECT_EQ(Tweens::PlayingCount(), 4);

    EXPECT_EQ(Tweens::Kill("coin"), 1);
    EXPECT_FALSE(Tweens::IsTweening("coin"));
    EXPECT_TRUE(Tweens::IsTweening(a));

    // The move on this target went with "coin", so just the scale is left; completing it puts the
    // scale at 2 at once.
    EXPECT_EQ(Tweens::Kill(a, true), 1);
    EXPECT_TRUE(a.localScale() == Vector3(2.0f));
    EXPECT_FALSE(scale.IsActive());
    EXPECT_FALSE(Tweens::IsTweening(a));

    EXPECT_EQ(Tweens::Kill(7), 1);
    EXPECT_EQ(Tweens::Kill("missing"), 0);
    // Of four tweens, "coin", the scale and 7 are gone, which leaves the move of b.
    EXPECT_EQ(Tweens::PlayingCount(), 1);
    EXPECT_TRUE(Tweens::IsTweening(b));
    EXPECT_EQ(Tweens::KillAll(), 1);
    EXPECT_EQ(Tweens::PlayingCount(), 0);
}

TEST_F(TweenLookup, PausedTweensAreTweeningButNotPlaying) {
    Transform& t = GameObject::Create().transform();
    Tween move = DOMove(t, {1, 0, 0}, 1.0f).SetId("m").SetAutoKill(false);
    move.Pause();
    EXPECT_TRUE(Tweens::IsTweening(t));
    EXPECT_TRUE(Tweens::IsTweening("m"));
    EXPECT_EQ(Tweens::PlayingCount(), 0);
    move.Complete();
    EXPECT_TRUE(move.IsActive());
    // Completed but kept, the tween is still active, though it no longer counts as tweening its
    // target.
    EXPECT_FALSE(Tweens::IsTweening(t));
}

}  // namespace
