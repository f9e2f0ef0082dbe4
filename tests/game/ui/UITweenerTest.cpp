/*
 * Exercises UITweener, which plays a list of timed steps forwards or in reverse, and
 * UITweenPlayer, which drives several tweeners as one. Tests build tweeners through the fixture,
 * start a play, advance the simulated clock and compare position, alpha and finish counts with
 * values worked out from the steps. Both classes raise forward and reserve finish events, which a
 * single Finishes component counts.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Delegate.h"
#include "engine/object/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/UITweenPlayer.h"
#include "game/ui/UITweener.h"
#include "tests/support/TestWorld.h"

using ovorun::UITweener;
using ovorun::UITweenPlayer;
using Anim = UITweener::ANIM;
using Step = UITweener::AnimUISetup;

namespace {

// Listen is a template because the tweener and the player share event names but not a type. The
// counts add up over all the sources listened to.
struct Finishes : engine::Component {
    int forward = 0, reserve = 0;
    void Forward() { ++forward; }
    void Reserve() { ++reserve; }
    template <typename T>
    void Listen(T& source) {
        source.OnForwardFinish.AddListener(engine::Bind<&Finishes::Forward>(this));
        source.OnReserveFinish.AddListener(engine::Bind<&Finishes::Reserve>(this));
    }
};

class UITweenerTest : public ::testing::Test {
protected:
    UITweener& MakeTweener(std::vector<Step> steps, const char* name = "Badge") {
        engine::GameObject& object = engine::GameObject::Create(name);
        auto& tweener = object.AddComponent<UITweener>();
        tweener.Root = &object.AddComponent<engine::CanvasGroup>();
        // The origin is not zero, so a move has to add to it: a slide by 100 ends at x = 110, not
        // 100.
        tweener.originPos = {10.0f, 20.0f, 0.0f};
        tweener.Anims = std::move(steps);
        return tweener;
    }
    float X(UITweener& t) { return t.Root->transform().localPosition().x; }
    float Alpha(UITweener& t) { return t.Root->alpha(); }

    testsupport::TestWorld world;
    // Members are built in declaration order, so the world has started its engine before this
    // object is created.
    Finishes& finishes = engine::GameObject::Create("Finishes").AddComponent<Finishes>();
};

// A slide to the right by 100 after 0.2 s (for 0.3 s) and a fade-in over 0.4 s: 0.5 s in all.
const std::vector<Step> kSlideAndFade = {
    {Anim::MOVE_RIGHT, 0.2f, 0.3f, 0.0f, 100.0f},
    {Anim::FADE, 0.0f, 0.4f, 0.0f, 1.0f},
};

}  // namespace

TEST_F(UITweenerTest, MaxDurationIsTheLatestEndOverRealSteps) {
    // The first list gives max(0.2 + 0.3, 0 + 0.4) = 0.5. In the second, the NONE step would end
    // at 4 s but is ignored, which leaves 0.4.
    const struct {
        std::vector<Step> steps;
        float expected;
    } cases[] = {
        {kSlideAndFade, 0.5f},
        {{{Anim::NONE, 2.0f, 2.0f, 0, 0}, {Anim::SCALE, 0.0f, 0.4f, 0, 1}}, 0.4f},
        {{}, 0.0f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(MakeTweener(c.steps).MaxDuration(), c.expected);

    auto& player = engine::GameObject::Create("Player").AddComponent<UITweenPlayer>();
    EXPECT_FLOAT_EQ(player.MaxDuration(), 0.0f);
    UITweener& hidden = MakeTweener(kSlideAndFade);
    hidden.gameObject().SetActive(false);
    player.ListTween = {&MakeTweener({{Anim::SCALE, 0.0f, 0.3f, 0, 1}}), &hidden};
    EXPECT_FLOAT_EQ(player.MaxDuration(), 0.5f) << "inactive tweeners count";
}

TEST_F(UITweenerTest, WithoutStepsEachDirectionFinishesAtOnce) {
    UITweener& tweener = MakeTweener({});
    finishes.Listen(tweener);
    // No frame runs in this test, so the finish events must fire inside the calls themselves.
    tweener.PlayAnim(true);
    EXPECT_EQ(finishes.forward, 1);
    tweener.PlayAnim(false);
    EXPECT_EQ(finishes.reserve, 1);

    auto& player = engine::GameObject::Create("Player").AddComponent<UITweenPlayer>();
    finishes.Listen(player);
    player.PlayForward();
    player.PlayReserve();
    // The same counter has heard the tweener once and the player once.
    EXPECT_EQ(finishes.forward, 2);
    EXPECT_EQ(finishes.reserve, 2);
}

TEST_F(UITweenerTest, AForwardPlayRunsEachStepAfterItsDelayAndFinishesAtTheEndState) {
    UITweener& tweener = MakeTweener(kSlideAndFade);
    finishes.Listen(tweener);
    tweener.AnimIn();
    // The start state is applied by AnimIn itself, before a frame has run.
    EXPECT_FLOAT_EQ(X(tweener), 10.0f);
    EXPECT_FLOAT_EQ(Alpha(tweener), 0.0f);

    world.RunFor(0.15f);
    EXPECT_FLOAT_EQ(X(tweener), 10.0f) << "the slide still waits";
    EXPECT_GT(Alpha(tweener), 0.2f);
    // At 0.35 s the slide is half way through its 0.3 s, so x lies strictly between its ends.
    world.RunFor(0.2f);
    EXPECT_GT(X(tweener), 20.0f);
    EXPECT_LT(X(tweener), 110.0f);
    // At 0.45 s the fade is done but the slide runs until 0.5 s, so no finish is due yet.
    world.RunFor(0.1f);
    EXPECT_EQ(finishes.forward, 0);
    world.RunFor(0.07f);
    EXPECT_EQ(finishes.forward, 1);
    EXPECT_FLOAT_EQ(X(tweener), 110.0f);
    EXPECT_FLOAT_EQ(tweener.Root->transform().localPosition().y, 20.0f);
    EXPECT_FLOAT_EQ(Alpha(tweener), 1.0f);
}

TEST_F(UITweenerTest, AnimOutStartsFromTheEndStateEvenMidwayAndReturnsToTheStart) {
    UITweener& tweener = MakeTweener(kSlideAndFade);
    finishes.Listen(tweener);
    tweener.AnimIn();
    world.RunFor(0.1f);

    tweener.AnimOut();
    // The slide had not begun at 0.1 s, yet the reverse play jumps to the end state, 10 + 100.
    EXPECT_FLOAT_EQ(X(tweener), 110.0f);
    EXPECT_FLOAT_EQ(Alpha(tweener), 1.0f);
    // Covers both the 0.5 s reverse play and the moment the cancelled forward finish would have
    // fired.
    world.RunFor(0.6f);
    EXPECT_EQ(finishes.forward, 0) << "the new play cancelled the forward finish";
    EXPECT_EQ(finishes.reserve, 1);
    EXPECT_FLOAT_EQ(X(tweener), 10.0f);
    EXPECT_FLOAT_EQ(Alpha(tweener), 0.0f);
}

TEST_F(UITweenerTest, HideInFinishDeactivatesTheElementWhenAStepEnds) {
    UITweener& tweener = MakeTweener({{Anim::SCALE, 0.0f, 0.2f, 0.5f, 1.0f}});
    tweener.HideInFinish = true;
    tweener.AnimIn();
    world.RunFor(0.1f);
    EXPECT_TRUE(tweener.gameObject().activeSelf());
    world.RunFor(0.15f);
    EXPECT_FALSE(tweener.gameObject().activeSelf());
}

TEST_F(UITweenerTest, APlayerPlaysItsActiveTweenersAndReportsAfterTheLongestEvenIfInactive) {
    UITweener& shown = MakeTweener({{Anim::MOVE_UP, 0.0f, 0.2f, 0.0f, 50.0f}}, "Shown");
    UITweener& hidden = MakeTweener(kSlideAndFade, "Hidden");
    hidden.gameObject().SetActive(false);
    auto& player = engine::GameObject::Create("Player").AddComponent<UITweenPlayer>();
    // The null entry checks that the player skips empty slots.
    player.ListTween = {&shown, &hidden, nullptr};
    finishes.Listen(player);

    player.PlayForward();
    // The shown tweener ended at 0.2 s, but the inactive one still sets the total at 0.5 s, so the
    // player has not finished.
    world.RunFor(0.3f);
    EXPECT_FLOAT_EQ(shown.Root->transform().localPosition().y, 70.0f);
    // x stays at 0 rather than 10, since not even the origin position was applied.
    EXPECT_FLOAT_EQ(X(hidden), 0.0f) << "an inactive tweener is left alone";
    EXPECT_EQ(finishes.forward, 0);
    world.RunFor(0.22f);
    EXPECT_EQ(finishes.forward, 1);

    shown.gameObject().SetActive(false);
    player.PlayReserve();
    world.RunFor(0.45f);
    EXPECT_EQ(finishes.reserve, 0) << "all inactive: still waits the longest";
    // Brings the wait to 0.52 s, just past the longest duration.
    world.RunFor(0.07f);
    EXPECT_EQ(finishes.reserve, 1);
}
