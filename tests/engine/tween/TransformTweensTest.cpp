/*
 * Checks the tween shortcuts that move, turn, scale and punch a Transform. Each test creates an
 * object, starts a tween on it and steps the world past the tween's duration, looking at the
 * transform on the way or at the end. The moving shortcuts must arrive at their target in world or
 * local space, while the punches must leave the start and come back to it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/object/GameObject.h"
#include "engine/tween/Punch.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

class TweenTransform : public ::testing::Test {
protected:
    testsupport::TestWorld world;
};

TEST_F(TweenTransform, ShortcutsReachTheirEndInTheirSpace) {
    // Under a parent at (10, 0, 0) turned 90° about up, local (1, 0, 0) is world (10, 0, -1).
    Transform& parent = GameObject::Create("Parent").transform();
    parent.SetPosition({10, 0, 0});
    parent.SetRotation(Quat::Euler(0, 90, 0));
    // Pairs a shortcut with the check of its end state, so one loop can run them all on a fresh
    // child of the same parent.
    struct Case {
        const char* name;
        std::function<Tween(Transform&)> make;
        std::function<bool(const Transform&)> reached;
    };
    const Case cases[] = {
        {"DOMove",
         [](Transform& t) {
             return DOMove(t, {3, 4, 5}, 0.5f);
         },
         [](const Transform& t) {
             return Vec3::Approximately(t.position(), {3, 4, 5});
         }},
        {"DOMoveY", [](Transform& t) { return DOMoveY(t, 7.0f, 0.5f); },
         [](const Transform& t) {
             // Just y changes: x and z keep the world position that local (1, 0, 0) has under the
             // turned parent.
             return Vec3::Approximately(t.position(), {10, 7, -1});
         }},
        {"DOLocalMove",
         [](Transform& t) {
             return DOLocalMove(t, {1, 2, 3}, 0.5f);
         },
         [](const Transform& t) { return t.localPosition() == Vector3(1, 2, 3); }},
        {"DOLocalMoveZ", [](Transform& t) { return DOLocalMoveZ(t, -2.0f, 0.5f); },
         [](const Transform& t) { return t.localPosition() == Vector3(1, 0, -2); }},
        {"DORotate",
         [](Transform& t) {
             // The angle is in world space. The parent already has yaw 90, so writing 90 as the
             // child's local rotation would give world yaw 180 and fail.
             return DORotate(t, {0, 90, 0}, 0.5f);
         },
         [](const Transform& t) { return Quat::Approximately(t.rotation(), Quat::Euler(0, 90, 0)); }},
        {"DOLocalRotate",
         [](Transform& t) {
             return DOLocalRotate(t, {30, 0, 0}, 0.5f);
         },
         [](const Transform& t) { return Quat::Approximately(t.localRotation(), Quat::Euler(30, 0, 0)); }},
        {"DORotateQuaternion",
         [](Transform& t) { return DORotateQuaternion(t, Quat::Euler(0, 0, 45), 0.5f); },
         [](const Transform& t) { return Quat::Approximately(t.rotation(), Quat::Euler(0, 0, 45)); }},
        {"DOScale", [](Transform& t) { return DOScale(t, 2.0f, 0.5f); },
         [](const Transform& t) { return t.localScale() == Vector3(2.0f); }},
        {"DOLocalScale",
         [](Transform& t) {
             return DOLocalScale(t, {1, 2, 3}, 0.5f);
         },
         [](const Transform& t) { return t.localScale() == Vector3(1, 2, 3); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& t = GameObject::Create("Child", &parent).transform();
        // A known start off the parent's origin, on which the single-axis cases rely for the axes
        // they leave alone.
        t.SetLocalPosition({1, 0, 0});
        c.make(t);
        EXPECT_TRUE(Tweens::IsTweening(t));
        // 40 frames are about 0.67 s, past the 0.5 s duration, so the tween has ended and no
        // longer counts as tweening its target.
        world.Frames(40);
        EXPECT_TRUE(c.reached(t));
        EXPECT_FALSE(Tweens::IsTweening(t));
    }
}

TEST_F(TweenTransform, RotateTurnsTheShortWayUnlessRelative) {
    struct Case {
        float startYaw;
        Vector3 end;
        bool relative;
        float halfwayYaw;
    };
    // From 350 to 10 the short way is +20 through 0, so halfway is 0. From 0 to -90 halfway is
    // -45, the same as 315. A relative 360 is a full turn with 180 at its middle; taken as an
    // absolute end it would equal the start.
    const Case cases[] = {
        {350, {0, 10, 0}, false, 0},
        {0, {0, -90, 0}, false, 315},
        {0, {0, 360, 0}, true, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.halfwayYaw);
        Transform& t = GameObject::Create().transform();
        t.SetRotation(Quat::Euler(0, c.startYaw, 0));
        // Linear ease makes half the time half the angle, so frame 30 of the 1 s tween can be
        // compared with halfwayYaw.
        DORotate(t, c.end, 1.0f).SetEase(Ease::Linear).SetRelative(c.relative);
        world.Frames(30);
        EXPECT_TRUE(Quat::Approximately(t.rotation(), Quat::Euler(0, c.halfwayYaw, 0), 0.1f));
    }
}

TEST_F(TweenTransform, PunchSwingsAroundTheStartAsElasticityAllows) {
    struct Case {
        float elasticity;
        float lowest;  // the deepest swing behind the start, as a fraction of the punch
    };
    // Full elasticity must swing back beyond 0.7 of the punch; with none the object may not go
    // behind its start at all.
    const Case cases[] = {{1.0f, -0.7f}, {0.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elasticity);
        Transform& t = GameObject::Create().transform();
        t.SetLocalPosition({1, 2, 3});
        Tween punch = DOPunchPosition(t, {0, 2, 0}, 2.0f, 4, c.elasticity);
        float highest = 0.0f, lowest = 0.0f;
        int forwardSwings = 0;
        bool forward = false;
        // 130 frames are about 2.17 s, enough to run past the 2 s punch and see it at rest.
        for (int frame = 0; frame < 130; ++frame) {
            world.Frames(1);
            // Offset from the start as a fraction of the punch: with start y 2 and punch 2, y =
            // 3.8 gives 0.9.
            const float s = (t.localPosition().y - 2.0f) / 2.0f;
            highest = std::max(highest, s);
            lowest = std::min(lowest, s);
            // Counts rising crossings of 0.05, so a swing lasting many frames counts once and tiny
            // offsets near rest do not count.
            if (s > 0.05f && !forward) ++forwardSwings;
            forward = s > 0.05f;
            // The punch has no x part, so x must stay exactly put on each frame.
            EXPECT_EQ(t.localPosition().x, 1.0f);
        }
        EXPECT_GT(highest, 0.9f);
        // lowest starts at 0, so in the case without elasticity a single negative sample is enough
        // to fail.
        if (c.lowest < 0.0f)
            EXPECT_LT(lowest, c.lowest);
        else
            EXPECT_GE(lowest, 0.0f);
        EXPECT_EQ(forwardSwings, 4);  // one per vibrato
        EXPECT_TRUE(t.localPosition() == Vector3(1, 2, 3));
        EXPECT_FALSE(punch.IsActive());
    }
}

TEST_F(TweenTransform, EveryPunchComesToRestExactlyOnItsStart) {
    using Make = std::function<Tween(Transform&)>;
    const Make cases[] = {
        [](Transform& t) {
            return DOPunchPosition(t, {1, 1, 0}, 0.5f);
        },
        [](Transform& t) {
            return DOPunchScale(t, {0.5f, 0.5f, 0.5f}, 0.5f, 3, 0.5f);
        },
        [](Transform& t) {
            return DOPunchRotation(t, {0, 30, 0}, 0.5f);
        },
    };
    for (const Make& make : cases) {
        Transform& t = GameObject::Create().transform();
        t.SetLocalPosition({1, 2, 3});
        // The uneven scale, like the tilted rotation below, makes the return to the start a
        // stricter test than a return to identity.
        t.SetLocalScale({1, 1, 2});
        t.SetLocalRotation(Quat::Euler(10, 20, 30));
        // The start is read back from the transform, so the comparison is with what it really
        // stores, not with the Euler angles passed in.
        const Vector3 position = t.localPosition(), scale = t.localScale();
        const Quaternion rotation = t.localRotation();
        make(t);
        // A punch ends where it began, so the final checks would also pass for a tween that did
        // nothing; this flag rules that out.
        bool moved = false;
        for (int frame = 0; frame < 40; ++frame) {
            world.Frames(1);
            // Each punch touches a different property, so a change in one of the three is enough.
            moved |=
                t.localPosition() != position || t.localScale() != scale || t.localRotation() != rotation;
        }
        EXPECT_TRUE(moved);
        EXPECT_TRUE(t.localPosition() == position);
        EXPECT_TRUE(t.localScale() == scale);
        EXPECT_TRUE(t.localRotation() == rotation);
    }
}

// Calls the wave directly, with no tween to snap the value at the end: the curve itself must be
// exactly zero at times 0 and 1.
TEST(TweenPunchWave, RestsAtBothEnds) {
    for (float elasticity : {0.0f, 0.5f, 1.0f}) {
        EXPECT_EQ(PunchWave(0.0f, 10, elasticity), 0.0f);
        EXPECT_EQ(PunchWave(1.0f, 10, elasticity), 0.0f);
    }
}

}  // namespace
