// The parts of the scenery that move by themselves or with the run's states:
// bobbing islands, the turning sun, scrolling water.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/level/environment/Slide.h"
#include "game/level/environment/SlideOcean.h"
#include "game/level/environment/SunController.h"
#include "game/level/environment/UnderWater.h"
#include "tests/game/level/environment/EnvironmentFixture.h"

using namespace ovorun;
using engine::Vector3;
using environmenttest::EnvironmentTest;

namespace {

// Builds a sea with three islands at x = 0, 10 and 20, all starting at y = -2. The tests rely on
// these numbers to work out the rise and to recognise the start position.
class EnvironmentUnderWaterTest : public EnvironmentTest {
protected:
    void SetUp() override {
        EnvironmentTest::SetUp();
        engine::GameObject& sea = engine::GameObject::Create("Sea");
        for (int i = 0; i < 3; ++i) {
            // The islands need different names because the tests ask for a running tween by name.
            engine::GameObject& island =
                engine::GameObject::Create("Island " + std::to_string(i), &sea.transform());
            island.transform().SetLocalPosition({i * 10.0f, -2.0f, 0});
        }
        // A grandchild of the sea, placed under the first island. It must not count as an island
        // or get a tween of its own.
        engine::GameObject::Create("Rock", &sea.transform().GetChild(0));
        underWater = &sea.AddComponent<UnderWater>();
        world.Frames(1);
    }
    // Highest rise of each island above its start over `seconds`.
    std::vector<float> HighestRise(float seconds) {
        std::vector<float> rise(underWater->islands.size(), 0.0f);
        // Steps at 60 frames a second, so 8 s are 480 frames.
        const int frames = static_cast<int>(seconds * 60.0f);
        for (int f = 0; f < frames; ++f) {
            world.Frames(1);
            for (size_t i = 0; i < rise.size(); ++i) {
                // Adding 2 undoes the start height of -2, so y is the rise itself. The limits 0
                // and 6 are checked on each frame, with a little slack for rounding.
                const float y = underWater->islands[i]->transform().localPosition().y + 2.0f;
                EXPECT_GE(y, -1e-3f);
                EXPECT_LE(y, 6.0f + 1e-3f);
                rise[i] = std::max(rise[i], y);
            }
        }
        return rise;
    }

    UnderWater* underWater = nullptr;
};

TEST_F(EnvironmentUnderWaterTest, EveryDirectChildBobsBetweenThreeAndSixUp) {
    ASSERT_EQ(underWater->islands.size(), 3u);
    for (const auto& island : underWater->islands) EXPECT_TRUE(engine::Tweens::IsTweening(island->name()));
    EXPECT_FALSE(engine::Tweens::IsTweening("Rock"));
    // Up to 2 s of delay and 5 s of rise: within 8 s each island tops out at a whole 3..6.
    for (float rise : HighestRise(8.0f)) {
        // The height is read once a frame, so the highest reading can lie a little below the true
        // peak; hence 2.95 for 3.
        EXPECT_GE(rise, 2.95f);
        EXPECT_NEAR(rise, std::round(rise), 0.05f);
    }
}

// Each state change starts the bobbing afresh from the start, so the islands never climb.
TEST_F(EnvironmentUnderWaterTest, StateChangesRestartTheBobFromTheStart) {
    GameController& gc = StartController();
    // Three seconds outlast the longest delay of 2 s, so the islands have left their start before
    // the first state change.
    HighestRise(3.0f);
    for (int i = 0; i < 10; ++i) {
        // Even steps enter PrePlay and odd ones Play. The first step enters PrePlay while the
        // controller is already in it, and that too must restart the bob.
        gc.TransitionState(i % 2 ? GameState::Play : GameState::PrePlay);
        for (size_t k = 0; k < underWater->islands.size(); ++k) {
            const auto& island = underWater->islands[k];
            // No frame runs between the transition and this check, so the islands have to be put
            // back during the transition itself.
            EXPECT_TRUE(
                engine::Vec3::Approximately(island->transform().localPosition(), {k * 10.0f, -2.0f, 0}));
            EXPECT_TRUE(engine::Tweens::IsTweening(island->name()));
        }
        // The returned peaks are ignored; the call is here for its limits on each frame, which a
        // bob starting from a raised position would break.
        HighestRise(1.5f);
    }
}

struct SunCase {
    std::string name;
    std::vector<GameState> states;  // entered in one frame, in order
    Vector3 euler;
};
void PrintTo(const SunCase& c, std::ostream* os) {
    *os << c.name;
}

class EnvironmentSunTest : public EnvironmentTest, public ::testing::WithParamInterface<SunCase> {};

TEST_P(EnvironmentSunTest, TurnsWithTheState) {
    const SunCase& c = GetParam();
    engine::GameObject& sun = engine::GameObject::Create("Sun");
    // The pose that the "OtherStatesLeaveIt" row expects to find unchanged.
    sun.transform().SetLocalEulerAngles({50, 10, 0});
    sun.AddComponent<SunController>();
    // Comes after the sun is in place, so the sun exists before the controller enters its first
    // state.
    GameController& gc = StartController();
    // No frame runs between the states, so a later turn has to replace one that has barely begun.
    for (GameState s : c.states) gc.TransitionState(s);
    world.RunFor(1.0f);
    // Compares rotations and not angles, since one rotation has several Euler forms: -135 and 225
    // degrees are the same turn.
    EXPECT_TRUE(
        engine::Quat::Approximately(sun.transform().localRotation(), engine::Quat::Euler(c.euler), 0.05f));
}

// The last two rows enter the same two turning states in opposite order, which shows that the
// order decides and not the state. The closing Play must not undo the turn.
INSTANTIATE_TEST_SUITE_P(
    Environment, EnvironmentSunTest,
    ::testing::Values(
        SunCase{"BreakEgg", {GameState::BreakEgg}, {45, -135, 0}},
        SunCase{"Transition", {GameState::Transition}, {45, -30, 0}},
        SunCase{"OtherStatesLeaveIt", {GameState::Play, GameState::Evolve, GameState::Win}, {50, 10, 0}},
        SunCase{"TheLaterTurnWins", {GameState::BreakEgg, GameState::Transition}, {45, -30, 0}},
        SunCase{"TheLaterTurnWinsAgain",
                {GameState::Transition, GameState::BreakEgg, GameState::Play},
                {45, -135, 0}}),
    [](const ::testing::TestParamInfo<SunCase>& info) { return info.param.name; });

struct SlideCase {
    // Chooses the component to add and also names the test.
    std::string kind;
    Vector3 perSecond;  // x, y of the texture offset per second of game time
};
void PrintTo(const SlideCase& c, std::ostream* os) {
    *os << c.kind;
}

class EnvironmentSlideTest : public EnvironmentTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(EnvironmentSlideTest, ScrollsItsOwnCopyOfTheMaterial) {
    const SlideCase& c = GetParam();
    auto shared = std::make_shared<engine::Material>("Water");
    engine::GameObject& surface = engine::GameObject::Create("Surface");
    auto& renderer = surface.AddComponent<engine::MeshRenderer>(shared);
    if (c.kind == "Slide")
        surface.AddComponent<Slide>();
    else
        surface.AddComponent<SlideOcean>();
    world.RunFor(2.0f);

    // The offset follows total game time, including the frame run in SetUp, so the expected value
    // uses the clock and not the 2 s above. At t = 2 a speed of 0.5 gives 1.0, and the offset is
    // not wrapped back into 0..1.
    const float t = engine::Time::time();
    const engine::Vector2 offset = renderer.material()->mainTextureOffset();
    EXPECT_NEAR(offset.x, c.perSecond.x * t, 1e-4f);
    EXPECT_NEAR(offset.y, c.perSecond.y * t, 1e-4f);
    EXPECT_EQ(shared->mainTextureOffset(), engine::Vector2(0.0f)) << "the shared material stays still";
}

INSTANTIATE_TEST_SUITE_P(Environment, EnvironmentSlideTest,
                         ::testing::Values(SlideCase{"Slide", {0, 0.5f, 0}},
                                           SlideCase{"SlideOcean", {-0.5f, 0.5f, 0}}),
                         [](const ::testing::TestParamInfo<SlideCase>& info) { return info.param.kind; });

}  // namespace
