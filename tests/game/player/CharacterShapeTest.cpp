/*
 * Checks which body parts of a creature are visible as its shape changes. A creature has several
 * kinds, each with a full set of six parts, and a default set. Choosing a kind for the legs, arms,
 * body or head shows that group, and filling up takes the groups not yet chosen from the default
 * set. The tests turn the active state of the parts into short strings, so one comparison covers
 * all sets, and they read the four enable flags to see which groups count as chosen.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "engine/core/Random.h"
#include "engine/object/GameObject.h"
#include "game/player/CharacterShape.h"
#include "tests/support/TestWorld.h"

using namespace ovorun;
using engine::GameObject;

namespace {

// Part order of Visible(): one letter per shown part, '.' for a hidden one.
constexpr engine::Ref<GameObject> Shape::*kParts[] = {&Shape::leftLeg,  &Shape::rightLeg, &Shape::leftArm,
                                                      &Shape::rightArm, &Shape::head,     &Shape::body};
// The letters stand in the same order as kParts. If one is reordered without the other, Visible()
// labels parts wrongly. L and R are the legs, a and b the arms.
constexpr char kLetters[] = "LRabHB";
constexpr const char* kAll = "LRabHB";
constexpr const char* kNone = "......";
constexpr int kKinds = 3;

class CharacterShapeTest : public ::testing::Test {
protected:
    // A creature of three kinds plus the default parts, all shown as authored.
    CharacterShape& Make(const std::string& tag = "Player") {
        GameObject& creature = GameObject::Create("Creature");
        creature.SetTag(tag);
        auto& shape = creature.AddComponent<CharacterShape>();
        for (int k = 0; k < kKinds; ++k) shape.characters.push_back(MakeShape(creature));
        shape.defaultShape = MakeShape(creature);
        // Runs after all sets are filled, because the component hides the parts when it starts. It
        // also means that a test changes the shape only after that hiding is done.
        world.Frames(1);
        return shape;
    }
    static Shape MakeShape(GameObject& creature) {
        Shape s;
        // Each member gets an object of its own under the creature. New objects are active, which
        // is the shown state that the start has to change for a player.
        for (auto part : kParts) s.*part = GameObject::Create("Part", &creature.transform());
        return s;
    }
    static std::string Visible(const Shape& s) {
        std::string out;
        // Reads the part's own active flag, so the answer does not depend on whether its parents
        // are active. With only the legs shown the result is "LR....".
        for (int i = 0; i < 6; ++i) out += (s.*kParts[i])->activeSelf() ? kLetters[i] : '.';
        return out;
    }
    // Every kind's parts then the default's, e.g. {"LR....", "......", ...}.
    static std::array<std::string, kKinds + 1> All(const CharacterShape& c) {
        std::array<std::string, kKinds + 1> out;
        for (int k = 0; k < kKinds; ++k) out[k] = Visible(c.characters[k]);
        // The default set takes the last place, index 3, after the kinds 0 to 2.
        out[kKinds] = Visible(c.defaultShape);
        return out;
    }
    static std::array<bool, 4> Flags(const CharacterShape& c) {
        // The order is legs, arms, body, head, as in Group::flags. The part letters differ from
        // this, as they have the head before the body.
        return {c.isLegEnable, c.isArmEnable, c.isBodyEnable, c.isHeadEnable};
    }

    testsupport::TestWorld world;
};

using Views = std::array<std::string, kKinds + 1>;

TEST_F(CharacterShapeTest, StartHidesEveryPartOnlyOnThePlayer) {
    EXPECT_EQ(All(Make("Player")), (Views{kNone, kNone, kNone, kNone}));
    EXPECT_EQ(All(Make("Enemy")), (Views{kAll, kAll, kAll, kAll}));
}

// Pairs one change method with the parts it must show and the single flag it must set, so the same
// checks run for all four groups.
struct Group {
    const char* name;
    void (CharacterShape::*change)(int);
    const char* shown;
    std::array<bool, 4> flags;  // legs, arms, body, head
};
constexpr Group kGroups[] = {
    {"legs", &CharacterShape::ChangeLegsShape, "LR....", {true, false, false, false}},
    {"arms", &CharacterShape::ChangeArmsShape, "..ab..", {false, true, false, false}},
    {"body", &CharacterShape::ChangeBodyShape, ".....B", {false, false, true, false}},
    {"head", &CharacterShape::ChangeHeadShape, "....H.", {false, false, false, true}},
};

TEST_F(CharacterShapeTest, EachChangeShowsOnlyItsGroupOfThatKind) {
    for (const Group& g : kGroups) {
        SCOPED_TRACE(g.name);
        // A new creature for each group, since parts shown by an earlier change would otherwise
        // still be visible.
        CharacterShape& c = Make();
        (c.*g.change)(1);
        EXPECT_EQ(All(c), (Views{kNone, g.shown, kNone, kNone}));
        EXPECT_EQ(Flags(c), g.flags);
    }
}

TEST_F(CharacterShapeTest, FillDefaultShapeFillsOnlyTheMissingGroups) {
    CharacterShape& c = Make();
    c.ChangeLegsShape(2);
    c.ChangeHeadShape(0);

    c.FillDefaultShape();

    // The legs come from kind 2 and the head from kind 0, so the default set adds just the arms
    // and the body. Showing its legs or head too would put two of the same part on the creature.
    EXPECT_EQ(All(c), (Views{"....H.", kNone, "LR....", "..ab.B"}));
}

TEST_F(CharacterShapeTest, KindOutsideTheListIsLoggedAndChangesNothing) {
    for (const Group& g : kGroups) {
        // Valid kinds are 0 to 2, so -1 and 3 lie directly outside on either side and 10 lies
        // further off.
        for (int type : {-1, kKinds, 10}) {
            SCOPED_TRACE(::testing::Message() << g.name << " kind " << type);
            CharacterShape& c = Make();
            // All the creatures share one world and its errors add up, so each case compares with
            // the count just before its own call.
            const int errors = world.Errors();
            (c.*g.change)(type);
            EXPECT_EQ(world.Errors(), errors + 1);
            EXPECT_EQ(All(c), (Views{kNone, kNone, kNone, kNone}));
            EXPECT_EQ(Flags(c), (std::array<bool, 4>{}));
        }
    }
}

TEST_F(CharacterShapeTest, RandomSyncShapeTakesEveryGroupFromOneKind) {
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        CharacterShape& c = Make();
        // Seeded after Make(), so random numbers drawn during the setup cannot shift the result,
        // and a seed that fails can be repeated.
        engine::Random::Global().InitState(seed);
        c.RandomSyncShape();
        int whole = 0, untouched = 0;
        for (int k = 0; k < kKinds; ++k) {
            // Each comparison adds 1 when it holds. One complete kind and two hidden ones rule out
            // a shape put together from two kinds.
            whole += Visible(c.characters[k]) == kAll;
            untouched += Visible(c.characters[k]) == kNone;
        }
        EXPECT_EQ(whole, 1);
        EXPECT_EQ(untouched, kKinds - 1);
    }
}

TEST_F(CharacterShapeTest, RandomShapeShowsEachGroupOfExactlyOneKind) {
    bool mixed = false;
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        CharacterShape& c = Make();
        engine::Random::Global().InitState(seed);
        c.RandomShape();
        std::string merged = kNone;
        int kindsUsed = 0;
        for (int k = 0; k < kKinds; ++k) {
            const std::string v = Visible(c.characters[k]);
            kindsUsed += v != kNone;
            for (int i = 0; i < 6; ++i) {
                if (v[i] == '.') continue;
                // merged collects the parts across the kinds. A place that is already filled means
                // that two kinds show the same part at once.
                EXPECT_EQ(merged[i], '.') << "part " << kLetters[i] << " shown twice";
                merged[i] = v[i];
            }
        }
        // Equality with the full string shows that each of the six parts was supplied by some
        // kind, so no group was left out.
        EXPECT_EQ(merged, kAll);
        // One seed may by chance pick the same kind for all four groups. Mixing is therefore asked
        // of the six seeds together and not of each one.
        mixed |= kindsUsed > 1;
    }
    EXPECT_TRUE(mixed) << "the groups never came from different kinds";
}

TEST_F(CharacterShapeTest, RandomShapesOfNoKindsDoNothing) {
    GameObject& creature = GameObject::Create("Creature");
    creature.SetTag("Player");
    auto& c = creature.AddComponent<CharacterShape>();
    c.defaultShape = MakeShape(creature);
    world.Frames(1);

    // With an empty list there is no kind to pick. Both calls must return without an error, leave
    // the flags unset and not fall back on showing the default parts.
    c.RandomShape();
    c.RandomSyncShape();

    EXPECT_EQ(Visible(c.defaultShape), kNone);
    EXPECT_EQ(Flags(c), (std::array<bool, 4>{}));
    EXPECT_EQ(world.Errors(), 0);
}

}  // namespace
