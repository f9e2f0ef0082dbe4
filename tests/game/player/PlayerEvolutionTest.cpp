// From egg to monster: the first gate, the part gates, the size steps and the
// evolve effect.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "game/player/CharacterShape.h"
#include "tests/game/player/PlayerFixture.h"

using namespace ovorun;
namespace Vec3 = engine::Vec3;
using playertest::PlayerTest;

namespace {

// Spells the shown parts of a shape as six characters, with a dot for a hidden one: both legs
// alone give "LR....". The order of the parts array must match the letters in "LRabHB", and the
// case table below depends on it.
std::string Visible(const Shape& s) {
    const engine::Ref<engine::GameObject> Shape::*parts[] = {
        &Shape::leftLeg, &Shape::rightLeg, &Shape::leftArm, &Shape::rightArm, &Shape::head, &Shape::body};
    std::string out;
    for (int i = 0; i < 6; ++i) out += (s.*parts[i])->activeSelf() ? "LRabHB"[i] : '.';
    return out;
}

class PlayerEvolutionTest : public PlayerTest {};

TEST_F(PlayerEvolutionTest, TheFirstGateHangsTheEggOnTheCreature) {
    SetState(GameState::Play);
    // Leaning on purpose, so that the identity rotation checked below proves the gate straightens
    // the egg.
    player->eggVisual->transform().SetLocalRotation(engine::Quat::Euler(0.0f, 0.0f, 20.0f));  // leaning
    player->EvolveFirstTime();

    EXPECT_EQ(log->Count(GameEvent::FirstPort), 1);
    const engine::Transform& egg = player->egg->transform();
    EXPECT_EQ(egg.parent(), &player->rigCharacter->transform());
    EXPECT_TRUE(Vec3::Approximately(egg.localPosition(), {0.0f, 0.008f, 0.0f}));
    EXPECT_TRUE(Vec3::Approximately(player->_originalEggLocalScale, egg.localScale()));
    EXPECT_TRUE(
        engine::Quat::Approximately(player->eggVisual->transform().localRotation(), engine::Quat::identity));
    EXPECT_FALSE(Egg().GetBool(PlayerAnim::Roll));
    EXPECT_TRUE(PlayerController::FirstEvolve);
}

TEST_F(PlayerEvolutionTest, EachGateShowsItsGroupOfAKindOrOfTheDefaultShape) {
    // Pointers to the enabling call and to the power field let one loop run the same checks on all
    // four gates.
    struct Case {
        const char* name;
        void (*enable)(PlayerController&, int type, int power);
        int PlayerController::*power;
        const char* group;  // Visible() of the shape that shows it
    };
    const Case cases[] = {
        {"Leg", [](PlayerController& p, int t, int n) { p.EnableLeg(t, n); }, &PlayerController::_legsPower,
         "LR...."},
        {"Arm", [](PlayerController& p, int t, int n) { p.EnableArm(t, n); }, &PlayerController::_handPower,
         "..ab.."},
        {"Body", [](PlayerController& p, int t, int n) { p.EnableBody(t, n); }, &PlayerController::_bodyPower,
         ".....B"},
        {"Head", [](PlayerController& p, int t, int n) { p.EnableHead(t, n); }, &PlayerController::_headPower,
         "....H."},
    };
    for (const Case& c : cases) {
        // Type 4 picks that entry of characters, and -1 stands for no kind and falls back to
        // defaultShape. The play screen is still told -1 unchanged.
        for (int type : {4, -1}) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(type));
            // Hides every part of every kind, and of the default shape below, so that what Visible
            // reports was shown by this call and not by the gate or type tried before.
            for (Shape& s : player->_characterShape->characters)
                for (auto* part : {&s.leftLeg, &s.rightLeg, &s.leftArm, &s.rightArm, &s.head, &s.body})
                    (*part)->SetActive(false);
            Shape& fallback = player->_characterShape->defaultShape;
            for (auto* part : {&fallback.leftLeg, &fallback.rightLeg, &fallback.leftArm, &fallback.rightArm,
                               &fallback.head, &fallback.body})
                (*part)->SetActive(false);
            hud.calls.clear();

            c.enable(*player, type, 9);
            const Shape& shown = type < 0 ? fallback : player->_characterShape->characters[type];
            EXPECT_EQ(Visible(shown), c.group);
            EXPECT_EQ(player->*c.power, 9);
            EXPECT_EQ(hud.calls,
                      std::vector<std::string>{"Part " + std::string(c.name) + " " + std::to_string(type)});
        }
    }
    EXPECT_EQ(world.Errors(), 0);
}

// Each step multiplies the stored size by 1.12, so three give about 1.405 whatever the gap. With
// gaps of 0.1 s and 0 the next step starts while the wrapper is still growing; building on its
// half-grown scale instead of the stored one would end too small.
TEST_F(PlayerEvolutionTest, EverySizeStepCompoundsEvenWhenTheNextComesEarly) {
    const float cube = std::pow(1.12f, 3.0f);
    for (float gap : {0.6f, 0.1f, 0.0f}) {
        SCOPED_TRACE("gap " + std::to_string(gap));
        // Both the shown scale and the stored one go back to one, or the growth of the previous
        // gap would carry over.
        wrapper->SetLocalScale(Vec3::one);
        player->_originalCharacterLocalScale = Vec3::one;
        for (int step = 0; step < 3; ++step) {
            player->CharacterUpsize();
            world.RunFor(gap);
        }
        // Lets the last step finish growing, which matters most for the zero gap, where no time
        // has passed yet.
        world.RunFor(0.6f);
        EXPECT_TRUE(Vec3::Approximately(player->_originalCharacterLocalScale, Vec3::one * cube));
        EXPECT_TRUE(Vec3::Approximately(wrapper->localScale(), Vec3::one * cube));
    }
}

TEST_F(PlayerEvolutionTest, TheEvolveEffectPlaysOnlyBeforeTheRunAndTheFight) {
    struct Case {
        bool running;
        bool fighting;
        bool plays;
    };
    for (const Case& c : {Case{false, false, true}, Case{true, false, false}, Case{false, true, false}}) {
        SCOPED_TRACE(std::string(c.running ? "running" : "") + (c.fighting ? "fighting" : ""));
        // The first case starts the effect and sets the trigger. Without clearing both, the two
        // cases that expect nothing would see its leftovers.
        player->evolveFxType2->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
        Creature().ResetTrigger(PlayerAnim::Evolve);
        Creature().SetBool(PlayerAnim::Run, c.running);
        player->_startFight = c.fighting;

        Post(GameEvent::PlayerEvolve);
        EXPECT_EQ(player->evolveFxType2->isPlaying(), c.plays);
        // Read straight after the post, with no frame in between, so the trigger is still pending
        // and shows up as true.
        EXPECT_EQ(Creature().GetBool(PlayerAnim::Evolve), c.plays);
    }
}

}  // namespace
