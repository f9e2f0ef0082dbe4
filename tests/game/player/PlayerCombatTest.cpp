// The fight and the road's dangers: attack values, punches, hit points and
// death, the protection, the revive, and the run's result.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "tests/game/player/PlayerFixture.h"

using namespace ovorun;
namespace Vec3 = engine::Vec3;
using playertest::PlayerTest;

namespace {

class PlayerCombatTest : public PlayerTest {
protected:
    bool Shown(const engine::Ref<engine::GameObject>& fx) const { return fx->activeSelf(); }
    int GameOvers() const { return log->Count(GameEvent::GameOver); }
};

TEST_F(PlayerCombatTest, AttackValuesFollowThePowerTheRecommendationAndTheFirstLevel) {
    struct Case {
        int power;
        int recommend;
        int level;
        int damage;
        float speed;
    };
    // Power is weighed against the recommendation: 28 of 35 punches at 0.4 s, while 42 of 35 gets
    // 0.2 s and a damage of 3 + 1 = 4. A power of 200 gives 6 + 1 = 7. Level 1 changes the result
    // for a power below the recommendation: 20 of 35 still gets the quick 0.2 s.
    const Case cases[] = {
        {13, 35, 2, 1, 0.4f},   // too weak for a bonus
        {28, 35, 2, 2, 0.4f},   // below the recommendation
        {42, 35, 2, 4, 0.2f},   // at it: one more damage, quick punches
        {200, 35, 2, 7, 0.2f},  // the base damage stops at 6
        {20, 35, 1, 3, 0.2f},   // the first level lifts a weak fighter
        {56, 35, 1, 5, 0.2f},   // and leaves a strong one alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("power " + std::to_string(c.power) + " level " + std::to_string(c.level));
        // The level is read from the user data and the two powers from the player, so all three
        // must be set before SetAttackValues runs.
        gm->Data.User.Level = c.level;
        player->_playerPower = c.power;
        player->recommendPower = c.recommend;
        player->SetAttackValues();
        EXPECT_EQ(player->attackDamage, c.damage);
        EXPECT_FLOAT_EQ(player->attackSpeedRef, c.speed);
    }
}

// The damage is posted at once, but the fist's effect appears a frame later. The second punch
// hides the left effect immediately and shows the right one after the next frame, so both are not
// seen together.
TEST_F(PlayerCombatTest, PunchesAlternateFistsAndEachPostsItsDamage) {
    player->attackDamage = 5;
    player->CharacterAttack();
    ASSERT_EQ(log->Count(GameEvent::PlayerAttack), 1);
    EXPECT_EQ(log->Last(GameEvent::PlayerAttack)->param.AsInt(), 5);
    EXPECT_TRUE(Creature().GetBool(CharacterAnim::Attack));
    EXPECT_FALSE(Creature().GetBool(PlayerAnim::IsPunchRight));
    EXPECT_FALSE(Shown(player->leftAttackFX)) << "shown once the frame is drawn";
    world.Frames(1);
    EXPECT_TRUE(Shown(player->leftAttackFX));
    EXPECT_FALSE(Shown(player->rightAttackFX));

    player->CharacterAttack();
    EXPECT_TRUE(Creature().GetBool(PlayerAnim::IsPunchRight));
    EXPECT_FALSE(Shown(player->leftAttackFX));
    world.Frames(1);
    EXPECT_TRUE(Shown(player->rightAttackFX));
    EXPECT_EQ(log->Count(GameEvent::PlayerAttack), 2);
}

TEST_F(PlayerCombatTest, TheLastKickEndsTheAttacks) {
    Post(GameEvent::LastKick);
    EXPECT_TRUE(Creature().GetBool(PlayerAnim::Kick));
    world.Frames(1);

    player->CharacterAttack();
    // Effects show a frame late, so without this frame the check that both stay hidden would pass
    // even if a punch had been thrown.
    world.Frames(1);
    EXPECT_EQ(log->Count(GameEvent::PlayerAttack), 0);
    EXPECT_FALSE(Shown(player->leftAttackFX) || Shown(player->rightAttackFX));
    EXPECT_FALSE(player->_isPunchRight) << "no fist was used";
}

// A hit looks at the hit points left by the earlier ones before it subtracts: 30 - 30 = 0 and 0 -
// 4 = -4 are both survived, and the third hit finds -4 and kills. GameOver therefore carries -4,
// not -8.
TEST_F(PlayerCombatTest, TheFirstHitBelowZeroHitPointsKills) {
    Post(GameEvent::EnemyAttack, 30);
    EXPECT_EQ(player->hp, 0);
    Post(GameEvent::EnemyAttack, 4);
    EXPECT_EQ(player->hp, -4);
    EXPECT_FALSE(player->isDeath) << "only a hit taken below zero kills";
    EXPECT_EQ(hud.calls, (std::vector<std::string>{"Hp 0", "Hp -4"}));

    // Switched on so that the check below can see death switch it off.
    Creature().SetBool(PlayerAnim::Run, true);
    Post(GameEvent::EnemyAttack, 4);
    EXPECT_EQ(player->hp, -4) << "the killing hit is not counted";
    ASSERT_EQ(GameOvers(), 1);
    EXPECT_EQ(log->Last(GameEvent::GameOver)->param.AsInt(), -4);
    EXPECT_TRUE(player->isDeath);
    EXPECT_FALSE(player->_canAttack);
    EXPECT_TRUE(Creature().GetBool(CharacterAnim::Death));
    EXPECT_FALSE(Creature().GetBool(PlayerAnim::Run));
}

TEST_F(PlayerCombatTest, TheShieldTakesOneLethalHitAndTheNextKills) {
    Post(GameEvent::Shield);
    EXPECT_TRUE(player->shield->isPlaying());

    // Uses up the shield: the flag it shares with the revival protection is cleared and the effect
    // stops.
    player->TakeDamage();
    EXPECT_FALSE(player->isDeath);
    EXPECT_FALSE(player->immortalAfterRevival);
    EXPECT_FALSE(player->shield->isPlaying());

    player->TakeDamage();
    player->TakeDamage();
    EXPECT_TRUE(player->isDeath);
    ASSERT_EQ(GameOvers(), 1) << "the dead are not killed again";
    // A road death leaves the hit points alone, so GameOver carries the full 30, where a lost
    // fight carries a negative number.
    EXPECT_EQ(log->Last(GameEvent::GameOver)->param.AsInt(), 30);
}

TEST_F(PlayerCombatTest, TheMagnetShowsItsObject) {
    Post(GameEvent::Magnet);
    EXPECT_TRUE(player->Magnet->activeSelf());
    player->MagnetUnActive();
    EXPECT_FALSE(player->Magnet->activeSelf());
}

TEST_F(PlayerCombatTest, ARoadDeathRevivesPastTheObstacleWithTwoSecondsOfProtection) {
    // Turned away from the world axes, so that a step of ten units along a fixed axis instead of
    // the wrapper's forward would miss the expected point.
    wrapper->SetRotation(engine::Quat::Euler(0.0f, 30.0f, 0.0f));
    PlayerController::FirstEvolve = true;
    Egg().SetBool(PlayerAnim::Roll, true);
    // Records where the runner struck. TakeDamage takes no position, so the revival below has to
    // rely on this event for the place.
    Post(GameEvent::HitObstacle, engine::Vector3(2.0f, 1.0f, 40.0f));
    player->TakeDamage();
    ASSERT_TRUE(player->isDeath);

    Post(GameEvent::Continue);
    const engine::Vector3 expected = engine::Vector3(2.0f, 4.2f, 40.0f) + wrapper->forward() * 10.0f;
    EXPECT_TRUE(Vec3::Approximately(player->transform().position(), expected, 1e-3f));
    EXPECT_FALSE(player->isDeath);
    EXPECT_TRUE(player->_canAttack);
    EXPECT_FALSE(Creature().GetBool(CharacterAnim::Death));
    EXPECT_TRUE(Creature().GetBool(PlayerAnim::Run));
    EXPECT_FALSE(Egg().GetBool(PlayerAnim::Roll)) << "an evolved runner no longer rolls";
    EXPECT_TRUE(player->rigid->isKinematic()) << "revived on the ground";
    EXPECT_EQ(log->Count(GameEvent::PlayerRevival), 1);
    EXPECT_TRUE(world.logs().Contains("Revival"));
    EXPECT_TRUE(player->shield->isPlaying());

    player->TakeDamage();
    EXPECT_FALSE(player->isDeath) << "the protection takes one hit";
    player->TakeDamage();
    EXPECT_TRUE(player->isDeath);
}

// The two checks at 1.9 s and 2.1 s bracket the end of the protection. No hit is taken in between,
// since one would use it up early.
TEST_F(PlayerCombatTest, TheRevivalProtectionLastsTwoSeconds) {
    player->TakeDamage();
    Post(GameEvent::Continue);
    world.RunFor(1.9f);
    EXPECT_TRUE(player->immortalAfterRevival);
    world.RunFor(0.2f);
    EXPECT_FALSE(player->immortalAfterRevival);
    EXPECT_FALSE(player->shield->isPlaying());
}

TEST_F(PlayerCombatTest, ALostFightContinuesInTheFightWithFullHitPoints) {
    player->attackSpeedRef = 0.4f;
    // Already below zero, so the next hit kills without being counted, and the negative value is
    // what makes Continue resume the fight instead of the road.
    player->hp = -3;
    player->TakeDamageFromOther(1);
    ASSERT_TRUE(player->isDeath);
    const engine::Vector3 at = player->transform().position();

    Post(GameEvent::Continue);
    EXPECT_EQ(player->hp, 30);
    EXPECT_FALSE(player->isDeath);
    EXPECT_TRUE(player->_canAttack);
    EXPECT_FLOAT_EQ(player->maxAttackSpeed, 0.4f);
    EXPECT_EQ(GameController::CurrentState, GameState::Fighting);
    EXPECT_TRUE(player->immortalAfterRevival);
    EXPECT_TRUE(Vec3::Approximately(player->transform().position(), at)) << "the fight goes on where it was";
    EXPECT_EQ(log->Count(GameEvent::PlayerRevival), 1);
}

// The sign of the hit points decides what Continue does: 30 after a road death revives on the
// road, -3 resumes the fight, and 0 is refused with a warning and no PlayerRevival.
TEST_F(PlayerCombatTest, ZeroHitPointsIsNoDeathAndContinueIgnoresIt) {
    player->hp = 0;
    Post(GameEvent::Continue);
    EXPECT_EQ(player->hp, 0);
    EXPECT_EQ(log->Count(GameEvent::PlayerRevival), 0);
    EXPECT_EQ(world.logs().Count(engine::LogLevel::Warning, "Continue ignored"), 1);
}

TEST_F(PlayerCombatTest, AKindWithFourGatesOffersItsEggInsteadOfTheResult) {
    struct Case {
        std::vector<std::pair<int, int>> counts;  // (kind, gates passed)
        int unlocked;                             // -1: none
    };
    // The count must equal four: kind 5 with five gates offers nothing, just like kind 2 with
    // three. When 6 and 8 both have four, 6 is chosen.
    const Case cases[] = {
        {{{3, 4}}, 3},
        {{{1, 2}, {6, 4}, {8, 4}}, 6},  // the lowest kind first
        {{{2, 3}, {5, 5}}, -1},         // exactly four
        {{}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("unlocked " + std::to_string(c.unlocked));
        player->_typeCount = {};
        for (auto [kind, n] : c.counts) player->_typeCount[kind] = n;
        // Left true by a case that unlocked an egg, this flag would hold back the result in the
        // next case.
        player->_isOpenEgg = false;
        log->posted.clear();

        player->CheckWinAndBackToGame();
        if (c.unlocked >= 0) {
            ASSERT_EQ(log->Count(GameEvent::SelectEggToUnlock), 1);
            EXPECT_EQ(log->Last(GameEvent::SelectEggToUnlock)->param.AsInt(), c.unlocked);
            EXPECT_TRUE(player->_isOpenEgg);
            // Longer than the one second the result normally takes, so its absence means it was
            // held back and not merely late.
            world.RunFor(1.5f);
            EXPECT_EQ(log->Count(GameEvent::FinishBreakEggOrFinishGame), 0);
        } else {
            EXPECT_EQ(log->Count(GameEvent::SelectEggToUnlock), 0);
            world.RunFor(0.95f);
            EXPECT_EQ(log->Count(GameEvent::FinishBreakEggOrFinishGame), 0) << "shown a second later";
            // Brings the total to 1.05 s, just past the delay. The result has then been posted, so
            // none is pending when the next case clears the log.
            world.RunFor(0.1f);
            EXPECT_EQ(log->Count(GameEvent::FinishBreakEggOrFinishGame), 1);
        }
    }
}

TEST_F(PlayerCombatTest, AnOpenedEggHoldsTheResultBack) {
    // Set by hand with no gates counted, so the flag alone must stop the result.
    player->_isOpenEgg = true;
    player->CheckWinAndBackToGame();
    world.RunFor(1.5f);
    EXPECT_EQ(log->Count(GameEvent::FinishBreakEggOrFinishGame), 0);
}

}  // namespace
