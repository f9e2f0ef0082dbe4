/*
 * Checks how a tween's value follows time: delay, ease, loops, start value and time scale. The
 * tests start a tween, step the world a known number of frames at 1/60 s and compare the value
 * with the one worked out for that moment. Totals are chosen on either side of a boundary, such as
 * just before a delay ends or just after the last loop.
 */
#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

class TweenPlayback : public ::testing::Test {
protected:
    testsupport::TestWorld world;
    float x = 0.0f;

    // Sets no ease, so tests that need evenly spaced values must ask for Linear themselves.
    Tween TweenX(float end, float duration) {
        return Tweens::To([this] { return x; }, [this](float v) { x = v; }, end, duration);
    }
};

TEST_F(TweenPlayback, MoveWaitsOutItsDelayThenFollowsItsEase) {
    struct Case {
        Ease ease;
        bool setEase;  // false: the default ease
        float halfway;
    };
    // The last case leaves the ease unset and expects 0.75, the OutQuad value at half time.
    const Case cases[] = {
        {Ease::Linear, true, 0.5f}, {Ease::InQuad, true, 0.25f}, {Ease::OutQuad, false, 0.75f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        Transform& t = GameObject::Create().transform();
        Tween tween = DOMove(t, {10, 0, -4}, 0.5f).SetDelay(0.25f);
        if (c.setEase) tween.SetEase(c.ease);
        // 14 frames are about 0.23 s, still inside the 0.25 s delay; a waiting tween counts as
        // playing.
        world.Frames(14);
        EXPECT_EQ(t.position(), Vec3::zero);
        EXPECT_TRUE(tween.IsPlaying());
        world.Frames(16);  // 0.25 s past the delay
        EXPECT_NEAR(t.position().x, 10.0f * c.halfway, 1e-3f);
        EXPECT_NEAR(t.position().z, -4.0f * c.halfway, 1e-3f);
        // 50 frames in all are about 0.83 s, past the 0.75 s of delay and move.
        world.Frames(20);
        EXPECT_TRUE(t.position() == Vector3(10, 0, -4));
        EXPECT_FALSE(tween.IsActive());
    }
}

TEST_F(TweenPlayback, LoopTypesShapeEachLoopAndCountSteps) {
    struct Case {
        LoopType type;
        float inSecondLoop;  // at 1.25 s of two 1 s loops, 0 → 10
        float final;
    };
    // A quarter into the second loop, Restart is at 2.5 again, Yoyo is on its way back at 10 -
    // 2.5, and Incremental has 2.5 on top of the first loop's 10.
    const Case cases[] = {{LoopType::Restart, 2.5f, 10.0f},
                          {LoopType::Yoyo, 7.5f, 0.0f},
                          {LoopType::Incremental, 12.5f, 20.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        x = 0.0f;
        int steps = 0, completes = 0;
        TweenX(10.0f, 1.0f)
            .SetEase(Ease::Linear)
            .SetLoops(2, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++completes; });
        world.Frames(75);
        EXPECT_NEAR(x, c.inSecondLoop, 1e-3f);
        EXPECT_EQ(steps, 1);
        world.Frames(50);
        EXPECT_EQ(x, c.final);
        // The last loop's end raises a step as well as the completion.
        EXPECT_EQ(steps, 2);
        EXPECT_EQ(completes, 1);
    }
}

TEST_F(TweenPlayback, EndlessLoopsNeverComplete) {
    int steps = 0, completes = 0;
    Tween t =
        TweenX(1.0f, 1.0f).SetLoops(-1, LoopType::Yoyo).OnStepComplete([&] { ++steps; }).OnComplete([&] {
            ++completes;
        });
    // 303 frames are 5.05 s: five loop ends, then 0.05 s into the sixth loop. Elapsed() counts all
    // loops, while Elapsed(false) gives the time within the current one.
    world.Frames(303);
    EXPECT_EQ(steps, 5);
    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_NEAR(t.Elapsed(), 5.05f, 1e-3f);
    EXPECT_NEAR(t.Elapsed(false), 0.05f, 1e-3f);
}

TEST_F(TweenPlayback, StartValueIsReadWhenTheDelayEnds) {
    struct Case {
        bool relative;
        float halfway;
        float final;
    };
    // The object is moved to x = 4 while the tween waits.
    const Case cases[] = {{false, 7.0f, 10.0f}, {true, 9.0f, 14.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relative);
        Transform& t = GameObject::Create().transform();
        int starts = 0;
        // The object is never at -1, so a callback that did not run shows up.
        float xAtStart = -1.0f;
        DOMoveX(t, 10.0f, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear).SetRelative(c.relative).OnStart([&] {
            ++starts;
            xAtStart = t.position().x;
        });
        world.Frames(10);
        EXPECT_EQ(starts, 0);
        t.SetPosition({4, 1, 0});
        // 60 frames in all are 1 s: the 0.5 s delay and half of the move.
        world.Frames(50);
        EXPECT_EQ(starts, 1);
        EXPECT_EQ(xAtStart, 4.0f);
        EXPECT_NEAR(t.position().x, c.halfway, 1e-3f);
        // DOMoveX leaves y alone, so the y set during the delay survives.
        EXPECT_EQ(t.position().y, 1.0f);
        world.Frames(35);
        EXPECT_EQ(t.position().x, c.final);
        EXPECT_EQ(starts, 1);
    }
}

TEST_F(TweenPlayback, TimeScaleZeroFreezesScaledTweensOnly) {
    float scaled = 0.0f;
    Tweens::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    // SetUpdate(true) runs this tween on unscaled time, so it keeps moving at time scale 0.
    TweenX(1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    Time::SetTimeScale(0.0f);
    world.Frames(30);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_NEAR(x, 0.5f, 1e-3f);
    Time::SetTimeScale(1.0f);
    world.Frames(30);
    // The frozen tween gained nothing in the first 30 frames, so it is only halfway when the
    // unscaled one ends.
    EXPECT_NEAR(scaled, 0.5f, 1e-3f);
    EXPECT_NEAR(x, 1.0f, 1e-3f);
}

}  // namespace
