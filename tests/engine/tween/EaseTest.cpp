/*
 * Checks the easing curves through Evaluate alone, with no world or tween: first the ends and the
 * clamping of time for the listed eases, then single points against known values.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {

const Ease kAllEases[] = {Ease::Linear,  Ease::InSine,    Ease::OutSine,   Ease::InOutSine, Ease::InQuad,
                          Ease::OutQuad, Ease::InOutQuad, Ease::InCubic,   Ease::OutCubic,  Ease::InOutCubic,
                          Ease::InBack,  Ease::OutBack,   Ease::InOutBack, Ease::OutBounce, Ease::OutElastic};

TEST(TweenEase, EveryEaseStartsAtZeroEndsAtOneAndClampsTime) {
    for (Ease e : kAllEases) {
        SCOPED_TRACE(static_cast<int>(e));
        // The ends are compared exactly, so a curve that merely comes close to 0 or 1 through
        // rounding fails.
        EXPECT_EQ(Evaluate(e, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(e, 1.0f), 1.0f);
        EXPECT_EQ(Evaluate(e, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(e, 1.5f), 1.0f);
    }
}

TEST(TweenEase, KnownMidpoints) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The values follow from the curve formulas: InOutCubic at 0.75 is 1 - 4 * 0.25^3 = 0.9375,
    // and InSine at 0.5 is 1 - cos(45°) = 0.2928932. The back and elastic eases may leave the
    // range 0 to 1 on the way.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},          {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},   {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InQuad, 0.5f, 0.25f},         {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.5f, 0.5f},       {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},       {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.75f, 0.9375f},  {Ease::InBack, 0.5f, -0.0876975f},  // dips below the start
        {Ease::OutBack, 0.5f, 1.0876975f},                                       // overshoots the end
        {Ease::InOutBack, 0.5f, 0.5f},       {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutElastic, 0.5f, 1.015625f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
}

}  // namespace
