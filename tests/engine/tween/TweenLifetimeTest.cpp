#include <gtest/gtest.h>

#include <vector>

#include "engine/object/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

class TweenLifetime : public ::testing::Test {
protected:
    testsupport::TestWorld world;

    Tween TweenOf(float& value) {
        return Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 1.0f)
            .SetEase(Ease::Linear);
    }
};

TEST_F(TweenLifetime, FreedTargetEndsTheTweenQuietly) {
    // Two movers: one left to the next update, one killed with completion by hand.
    GameObject& left = GameObject::Create("Left");
    GameObject& killed = GameObject::Create("Killed");
    int callbacks = 0;
    auto move = [&](GameObject& go) {
        // The setter writes into the transform: the sanitizer flags any call after it is freed.
        return DOMove(go.transform(), {5, 0, 0}, 1.0f)
            .OnUpdate([&] { ++callbacks; })
            .OnComplete([&] { callbacks += 100; })
            .OnKill([&] { callbacks += 100; });
    };
    Tween byUpdate = move(left);
    Tween byHand = move(killed);
    world.Frames(10);
    Destroy(left);
    Destroy(killed);
    world.Frames(1);  // still tweened this frame; freed at its end
    EXPECT_EQ(callbacks, 22);
    byHand.Kill(true);
    world.Frames(5);
    EXPECT_EQ(callbacks, 22);
    EXPECT_FALSE(byUpdate.IsActive());
    EXPECT_FALSE(byHand.IsActive());
    EXPECT_EQ(Tweens::PlayingCount(), 0);
}

TEST_F(TweenLifetime, CallbacksMayKillAndCreateTweensDuringTheUpdate) {
    float a = 0, b = 0, c = 0, d = 0;
    int aKills = 0, cUpdates = 0;
    Tween ta = TweenOf(a);
    Tween tb = TweenOf(b);
    Tween tc = TweenOf(c).OnUpdate([&] { ++cUpdates; });
    Tween td;
    ta.OnUpdate([&] {
          ta.Kill();
          tc.Kill();
      }).OnKill([&] { ++aKills; });
    tb.OnUpdate([&] {
        if (!td.IsActive()) td = TweenOf(d);
    });

    world.Frames(1);
    EXPECT_FALSE(ta.IsActive());
    EXPECT_EQ(aKills, 1);
    EXPECT_FALSE(tc.IsActive());  // killed before its turn in the same pass
    EXPECT_EQ(cUpdates, 0);
    EXPECT_GT(b, 0.0f);
    EXPECT_TRUE(td.IsActive());
    EXPECT_EQ(d, 0.0f);  // created mid-pass: first moves on the next update
    world.Frames(1);
    EXPECT_GT(d, 0.0f);

    // A tween whose completion kills everything, itself included.
    float e = 0;
    std::vector<Tween> others;
    for (int i = 0; i < 20; ++i) others.push_back(TweenOf(e));
    Tweens::To([] { return 0.0f; }, [](float) {}, 1.0f, 0.1f).OnComplete([] { Tweens::KillAll(); });
    world.Frames(10);
    EXPECT_EQ(Tweens::PlayingCount(), 0);
    for (const Tween& t : others) EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(tb.IsActive());
}

}  // namespace
