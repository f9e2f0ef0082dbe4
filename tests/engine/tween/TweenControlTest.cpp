/*
 * Checks what a Tween handle does to its tween: kill, complete, restart, pause and play. The tests
 * drive a float in the fixture with a linear tween, step the world part of the way, use the
 * handle, then step on to see that the result holds. The last test covers handles whose tween is
 * gone or never existed.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/tween/Tweens.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

class TweenControl : public ::testing::Test {
protected:
    testsupport::TestWorld world;
    float x = 0.0f;

    // The getter and setter reach x through the fixture. Being linear, a tween to 10 over 1 s has
    // x = 5 after 30 frames.
    Tween TweenX(float end, float duration) {
        return Tweens::To([this] { return x; }, [this](float v) { x = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
};

TEST_F(TweenControl, KillFiresOnKillAloneAndKillCompleteFinishesFirst) {
    struct Case {
        bool complete;
        float value;
        std::string events;
    };
    // Both kills come halfway, at 5. A plain kill leaves the value there; a completing one jumps
    // to 10 and raises OnComplete before OnKill.
    const Case cases[] = {{false, 5.0f, "kill "}, {true, 10.0f, "complete kill "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.complete);
        x = 0.0f;
        std::string events;
        Tween t = TweenX(10.0f, 1.0f)
                      .OnStepComplete([&] { events += "step "; })
                      .OnComplete([&] { events += "complete "; })
                      .OnKill([&] { events += "kill "; });
        world.Frames(30);
        t.Kill(c.complete);
        EXPECT_NEAR(x, c.value, 1e-3f);
        // Neither expected string contains "step", so finishing through Kill must not raise
        // OnStepComplete.
        EXPECT_EQ(events, c.events);
        EXPECT_FALSE(t.IsActive());
        // A second kill through the dead handle must change neither the value nor the events.
        t.Kill(true);
        world.Frames(60);
        EXPECT_NEAR(x, c.value, 1e-3f);
        EXPECT_EQ(events, c.events);
    }
}

TEST_F(TweenControl, CompleteJumpsToTheLastLoopsEnd) {
    for (bool autoKill : {true, false}) {
        SCOPED_TRACE(autoKill);
        x = 0.0f;
        int completes = 0, kills = 0;
        Tween t = TweenX(10.0f, 1.0f)
                      .SetLoops(3, LoopType::Incremental)
                      .SetAutoKill(autoKill)
                      .OnComplete([&] { ++completes; })
                      .OnKill([&] { ++kills; });
        world.Frames(10);
        t.Complete();
        t.Complete();
        // Incremental loops build on each other, so three loops of 10 end at 30. The second
        // Complete must add nothing.
        EXPECT_EQ(x, 30.0f);
        EXPECT_EQ(completes, 1);
        EXPECT_EQ(kills, autoKill ? 1 : 0);
        EXPECT_EQ(t.IsActive(), !autoKill);
        // Once auto-killed, the tween is gone, and its handle reports neither active nor complete.
        EXPECT_EQ(t.IsComplete(), !autoKill);
        EXPECT_FALSE(t.IsPlaying());
        world.Frames(10);
        EXPECT_EQ(x, 30.0f);

        // Only a kept tween can be replayed.
        t.Restart(false);
        EXPECT_EQ(x, autoKill ? 30.0f : 0.0f);
        world.Frames(30);
        EXPECT_NEAR(x, autoKill ? 30.0f : 5.0f, 1e-3f);
        // The kept tween would otherwise stay alive with callbacks that refer to this pass's
        // counters.
        t.Kill();
    }
}

TEST_F(TweenControl, PauseHoldsTheValueAndPlayResumes) {
    Tween t = TweenX(10.0f, 1.0f);
    world.Frames(30);
    t.Pause();
    const float held = x;
    world.Frames(30);
    EXPECT_EQ(x, held);
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_EQ(Tweens::PlayingCount(), 0);
    t.Play();
    EXPECT_EQ(Tweens::PlayingCount(), 1);
    // Paused frames do not count: 30 + 35 played frames pass the 60 the tween needs.
    world.Frames(35);
    EXPECT_EQ(x, 10.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenControl, HandleOfAKilledTweenNeverReachesItsSuccessor) {
    int kills = 0;
    Tween old = TweenX(10.0f, 1.0f).OnKill([&] { ++kills; });
    old.Kill();
    world.Frames(1);  // the killed tween is removed; its place is free for the next one
    float y = 0.0f;
    Tween next = Tweens::To([&] { return y; }, [&](float v) { y = v; }, 1.0f, 1.0f);

    old.Pause();
    // Were the handle to reach the new tween, the Kill below would raise this callback and kills
    // would read 101.
    old.SetLoops(-1).OnKill([&] { kills += 100; });
    old.Complete();
    old.Kill(true);
    EXPECT_FALSE(old.IsActive());
    EXPECT_EQ(old.Elapsed(), 0.0f);
    EXPECT_EQ(kills, 1);
    EXPECT_TRUE(next.IsPlaying());
    world.Frames(70);
    EXPECT_EQ(y, 1.0f);
    EXPECT_EQ(x, 0.0f);

    // A default handle refers to no tween, and calls on it do nothing.
    Tween none;
    none.Kill(true);
    EXPECT_FALSE(none.IsActive());
}

}  // namespace
