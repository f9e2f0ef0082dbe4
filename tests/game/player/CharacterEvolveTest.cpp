/*
 * Checks how a creature's limbs, body and overall size grow, each growth being animated as a short
 * punch. A test builds a small hierarchy of parts, calls growth methods and compares the scales
 * right after the call with those once the punch is over. The common rule is that a growth reaches
 * its full scale even when the next one cuts it short, so that no step is lost.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/math/Math.h"
#include "engine/object/GameObject.h"
#include "game/player/CharacterEvolve.h"
#include "tests/support/TestWorld.h"

using namespace ovorun;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

constexpr float kPastPunch = 0.5f;  // a punch lasts 0.4 s
// Limbs grow less along y than across, while the body grows evenly, so a mix-up of the two shows
// in the y value.
const Vector3 kLimb{1.3f, 1.15f, 1.3f};
const Vector3 kBody{1.3f, 1.3f, 1.3f};
const Vector3 kLowerStart{2.0f, 2.0f, 2.0f};  // not 1, so the steps are seen to scale the start

class CharacterEvolveTest : public ::testing::Test {
protected:
    // A creature whose evolve has started.
    CharacterEvolve& Make() {
        GameObject& root = GameObject::Create("Creature");
        // The legs and the body hang on the lower body, and the arms on the body, so a parent's
        // growth also enlarges its children. The tests compare local scales, which leave the
        // parents' part out.
        auto part = [&](const char* name, Transform& parent) -> Transform& {
            return GameObject::Create(name, &parent).transform();
        };
        Transform& lower = part("LowerBody", root.transform());
        lower.SetLocalScale(kLowerStart);
        lower.SetLocalPosition({0.0f, 1.0f, 0.0f});
        auto* evolve = &root.AddComponent<CharacterEvolve>();
        evolve->lowerBody = lower;
        evolve->leftLeg = part("LeftLeg", lower);
        evolve->rightLeg = part("RightLeg", lower);
        evolve->body = part("Body", lower);
        evolve->leftArm = part("LeftArm", *evolve->body);
        evolve->rightArm = part("RightArm", *evolve->body);
        // The references are set before this frame, in which the component starts, so it finds its
        // parts when it does.
        world.Frames(1);
        return *evolve;
    }
    static Vector3 Scale(const engine::Ref<Transform>& t) { return t->localScale(); }

    testsupport::TestWorld world;
};

// A macro and not a function, so that a failure is reported at the line of the check and prints
// the expression that was compared.
#define EXPECT_VEC3(actual, expected) \
    EXPECT_TRUE(engine::Vec3::Approximately(actual, expected, 1e-4f)) << #actual

TEST_F(CharacterEvolveTest, EachGrowthLeavesItsPartsAtTheirGrownScale) {
    struct Case {
        const char* name;
        void (CharacterEvolve::*grow)();
        engine::Ref<Transform> CharacterEvolve::*parts[2];
        Vector3 grown;
    };
    // The body is a single part and is entered twice, so all three rows fit the same pair of
    // member pointers.
    const Case cases[] = {
        {"legs", &CharacterEvolve::ScaleLeg, {&CharacterEvolve::leftLeg, &CharacterEvolve::rightLeg}, kLimb},
        {"arms", &CharacterEvolve::ScaleArm, {&CharacterEvolve::leftArm, &CharacterEvolve::rightArm}, kLimb},
        {"body", &CharacterEvolve::ScaleBody, {&CharacterEvolve::body, &CharacterEvolve::body}, kBody},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CharacterEvolve* evolve = &Make();
        (evolve->*c.grow)();
        // The grown scale is where the punch lands, not where it starts.
        for (auto part : c.parts) EXPECT_VEC3(Scale(evolve->*part), engine::Vec3::one);
        world.RunFor(kPastPunch);
        for (auto part : c.parts) EXPECT_VEC3(Scale(evolve->*part), c.grown);
    }
}

TEST_F(CharacterEvolveTest, ScaleLegRaisesTheLowerBodyAtOnce) {
    CharacterEvolve* evolve = &Make();
    evolve->ScaleLeg();
    // The lower body starts at a height of 1, and the new height is there before a frame has run.
    // The second check, after the punch, shows that the animation neither adds to it nor takes it
    // back.
    EXPECT_NEAR(evolve->lowerBody->localPosition().y, 1.21f, 1e-5f);
    world.RunFor(kPastPunch);
    EXPECT_NEAR(evolve->lowerBody->localPosition().y, 1.21f, 1e-5f);
}

TEST_F(CharacterEvolveTest, ANewGrowthLandsTheRunningOneFirst) {
    CharacterEvolve* evolve = &Make();
    evolve->ScaleArm();
    // Three frames leave the 0.4 s punch of the arms still running. ScaleBody must then put both
    // arms at their grown scale at once; just stopping the punch would leave them somewhere in
    // between.
    world.Frames(3);
    evolve->ScaleBody();
    EXPECT_VEC3(Scale(evolve->leftArm), kLimb);
    EXPECT_VEC3(Scale(evolve->rightArm), kLimb);
}

TEST_F(CharacterEvolveTest, SizeStepsCompoundEvenWhenCalledInQuickSuccession) {
    // Seconds between the two steps: after the first punch, mid-punch, same frame.
    for (float gap : {kPastPunch, 0.1f, 0.0f}) {
        SCOPED_TRACE(::testing::Message() << "gap " << gap);
        CharacterEvolve* evolve = &Make();
        evolve->ScaleAll();
        EXPECT_VEC3(Scale(evolve->lowerBody), kLowerStart);  // the step lands with the punch
        // A gap of zero runs no frame, so both steps fall into the same frame and the first punch
        // has had no time to move anything.
        if (gap > 0.0f) world.RunFor(gap);
        if (gap >= kPastPunch) {
            EXPECT_VEC3(Scale(evolve->lowerBody), kLowerStart * 1.12f);
        }
        evolve->ScaleAll();
        world.RunFor(kPastPunch);
        // 1.12 times 1.12 is 1.2544, so a start of 2 ends at 2.5088. If the second step began from
        // the unfinished scale of the first, or from the start again, the result would be smaller.
        EXPECT_VEC3(Scale(evolve->lowerBody), kLowerStart * 1.2544f);
        // After two steps this field holds three factors, about 1.4049, which is one factor ahead
        // of the scale the lower body has reached.
        EXPECT_NEAR(evolve->_upgradeSize, 1.12f * 1.12f * 1.12f, 1e-5f);
    }
}

}  // namespace
