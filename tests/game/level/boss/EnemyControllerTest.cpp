/*
 * Runs a real boss controller through simulated frames and checks its attack beat, model and shape
 * choice, hit points, last kick and flight. The tests share one path: MakeBoss wires the boss and
 * lets it start, the state is set to Fighting, and posted hits or taps then drive it. Results are
 * read from the event log, the HUD recorder and the boss's own fields. MakeBoss clears the HUD
 * calls after start, so exact call lists hold what happened since. The last kick needs a Beat
 * first, and the flight tests must run past kLastKickDuration before they look at the body.
 */
#include "game/level/boss/EnemyController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "game/flow/GameController.h"
#include "tests/game/level/boss/EnemyFixture.h"

namespace bosstest {
namespace {

using ovorun::EnemyController;
using ovorun::EnemyMod;
using playertest::GameEvent;
using playertest::GameState;

// Timing checks allow 2.5 of these, about 0.042 s, because an event can land no finer than a
// frame.
constexpr float kFrame = 1.0f / 60.0f;

std::vector<float> AttackTimes(const playertest::EventLog& log) {
    std::vector<float> times;
    for (const playertest::Posted& p : log.posted)
        if (p.id == GameEvent::EnemyAttack) times.push_back(p.time);
    return times;
}

// ---- Attack rhythm per level ----

struct Rhythm {
    // Fields a case leaves out keep the BossSetup defaults. A player power of 50 is above the
    // recommended 40, so the cases that set 1.0 are the weak players.
    BossSetup setup;
    float between;  // seconds from one attack to the next
    int damage;     // each attack's payload
};

class EnemyRhythmTest : public EnemyTest, public ::testing::WithParamInterface<Rhythm> {};

TEST_P(EnemyRhythmTest, AttacksOnTheLevelsBeatAfterThePreparation) {
    const Rhythm& r = GetParam();
    MakeBoss(r.setup);
    const float start = engine::Time::time();
    SetState(GameState::Fighting);
    // Attacks are due 0, 1, 2, 3 and 4 beats after the preparation. The extra half beat keeps the
    // end of the run clear of an attack, so a small drift cannot change the count.
    world.RunFor(EnemyController::kPrepareDelay + 4.5f * r.between);

    const std::vector<float> times = AttackTimes(*log);
    ASSERT_GE(times.size(), 4u);
    // The first attack comes right as the preparation ends, not one beat later.
    EXPECT_NEAR(times[0] - start, EnemyController::kPrepareDelay, 2.5f * kFrame);
    for (size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], r.between, 2.5f * kFrame);
    EXPECT_EQ(log->Last(GameEvent::EnemyAttack)->param.AsInt(), r.damage);
}

// The beat shortens at levels 3 and 5. Weakness leaves it alone at levels 2 and 4, but from level
// 5 cuts it from 0.475 to 0.375 s. The level 6 case expects 1 + 1 = 2 damage, while level 7 with a
// strong player keeps the plain 1.
INSTANTIATE_TEST_SUITE_P(
    EnemyLevels, EnemyRhythmTest,
    ::testing::Values(Rhythm{{.level = 1}, 1.575f, 0}, Rhythm{{.level = 2, .playerPower = 1.0f}, 1.575f, 0},
                      Rhythm{{.level = 3}, 0.825f, 0}, Rhythm{{.level = 4, .playerPower = 1.0f}, 0.825f, 0},
                      Rhythm{{.level = 5}, 0.475f, 0}, Rhythm{{.level = 5, .playerPower = 1.0f}, 0.375f, 0},
                      // From level 6 a weak player also takes one more per attack.
                      Rhythm{{.level = 6, .playerPower = 1.0f, .attackDamage = 1}, 0.375f, 2},
                      Rhythm{{.level = 7, .attackDamage = 1}, 0.475f, 1}));

// ---- Model choice ----

TEST_F(EnemyTest, EveryThirdLevelFightsTheRainbowModel) {
    // 3 and 6 divide by three, and 2 and 7 are neighbours that must stay normal.
    for (int level : {2, 3, 6, 7}) {
        SCOPED_TRACE(level);
        EnemyController& b = MakeBoss({.level = level});
        const bool rainbow = level % 3 == 0;
        EXPECT_EQ(b.mod, rainbow ? EnemyMod::Rainbow : EnemyMod::Normal);
        EXPECT_EQ(b.rainbowBlue->activeSelf(), rainbow);
        EXPECT_EQ(b.normalMe->activeSelf(), !rainbow);
        EXPECT_EQ(b.enemy.get(), rainbow ? b.rainbowBlue.get() : b.normalMe.get());
        EXPECT_EQ(b._leftAttackFX.get(), (rainbow ? b.rainbowFx : b.meFx)->leftFx.get());
        // The fixture gives each model two bodies, spine and arm. A count of 2 proves that the
        // hidden model's bodies were not collected too, which would make 4.
        ASSERT_EQ(b.listRigidInChild.size(), 2u);
        for (const auto& body : b.listRigidInChild) EXPECT_TRUE(body->isKinematic());
        // Child 0 of the model is the hips and child 0 of the hips is the spine, so the spine is
        // the body that gets kicked. Adding a child ahead of either one would change that.
        EXPECT_EQ(&b._characterRigid->transform(), &b.enemy->transform().GetChild(0).GetChild(0));
        engine::Destroy(b.gameObject());
        world.Frames(1);
    }
}

// The kinds whose part of each group shows: legs, arms, head, body.
std::vector<int> ShownKinds(const ovorun::CharacterShape& shape) {
    std::vector<int> kinds;
    using Part = engine::Ref<engine::GameObject> ovorun::Shape::*;
    // Going by group first and kind second gives one entry per group when a single kind shows,
    // such as {2, 0, 3, 1}. Right legs and right arms are not looked at.
    for (Part part :
         {&ovorun::Shape::leftLeg, &ovorun::Shape::leftArm, &ovorun::Shape::head, &ovorun::Shape::body})
        for (size_t kind = 0; kind < shape.characters.size(); ++kind)
            if ((shape.characters[kind].*part)->activeSelf()) kinds.push_back(static_cast<int>(kind));
    return kinds;
}

TEST_F(EnemyTest, NormalBossGetsARandomShapeOneKindOnEvenLevelsAndTheRainbowKeepsItsOwn) {
    for (int level : {1, 2, 3, 4, 6}) {
        SCOPED_TRACE(level);
        EnemyController& b = MakeBoss({.level = level});
        const auto& shape = *b.normalMe->GetComponent<ovorun::CharacterShape>();
        const std::vector<int> kinds = ShownKinds(shape);
        // The fixture creates the parts inactive, so an empty list means the normal model was left
        // untouched on a rainbow level.
        if (level % 3 == 0) {
            EXPECT_TRUE(kinds.empty());
        } else {
            ASSERT_EQ(kinds.size(), 4u);  // one kind per group
            // Levels 2 and 4 must show one kind throughout, such as {2, 2, 2, 2}. Level 1 makes no
            // demand on the mix, since a random draw may match by chance.
            if (level % 2 == 0) {
                EXPECT_EQ(std::count(kinds.begin(), kinds.end(), kinds[0]), 4);
            }
        }
        engine::Destroy(b.gameObject());
        world.Frames(1);
    }
}

// ---- Hit points ----

TEST_F(EnemyTest, HpZeroStopsTheAttacksAndOnlyAHitBelowZeroStartsTheLastKick) {
    EnemyController& b = MakeBoss({.level = 1, .hp = 4});
    SetState(GameState::Fighting);
    // Long enough for the preparation and one attack, but not for the next, 1.575 s later.
    world.RunFor(2.0f);
    ASSERT_EQ(log->Count(GameEvent::EnemyAttack), 1);

    // Takes hp from 4 to exactly 0. The 4 s that follow would hold at least two more beats if the
    // loop were still running.
    Post(GameEvent::PlayerAttack, 4);
    world.RunFor(4.0f);
    EXPECT_EQ(b.hp, 0);
    EXPECT_EQ(log->Count(GameEvent::EnemyAttack), 1);
    EXPECT_FALSE(b.lastKickTrigger);

    // This hit lands at hp 0, so it still subtracts and leaves -4 without starting the last kick.
    Post(GameEvent::PlayerAttack, 4);
    EXPECT_EQ(b.hp, -4);
    EXPECT_FALSE(b.lastKickTrigger);

    // Hp is already negative here, so the hit subtracts nothing, sends no hp update to the HUD and
    // opens the last kick instead.
    Post(GameEvent::PlayerAttack, 4);
    EXPECT_EQ(b.hp, -4);
    EXPECT_TRUE(b.lastKickTrigger);
    EXPECT_EQ(bossHud.calls, (std::vector<std::string>{"Hp 0", "Hp -4", "Gauge on"}));
}

TEST_F(EnemyTest, RevivalRestartsTheLoopWithoutDoublingIt) {
    MakeBoss({.level = 1});
    SetState(GameState::Fighting);
    world.RunFor(2.0f);
    // Sent while the first loop is still running. If that loop survived, its attacks would fall
    // between the new ones and shorten the gaps.
    Post(GameEvent::PlayerRevival);
    world.RunFor(EnemyController::kPrepareDelay + 3.5f * 1.575f);
    const std::vector<float> times = AttackTimes(*log);
    ASSERT_GE(times.size(), 4u);
    // Starts at 2 because the gap between attacks 0 and 1 spans the revival and depends on when it
    // was posted.
    for (size_t i = 2; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 1.575f, 2.5f * kFrame);
}

// ---- Last kick and the kick ----

TEST_F(EnemyTest, LastKickEndsTheFightOnceAndLetsTheBodyGoLimp) {
    EnemyController& b = MakeBoss({.level = 1});
    SetState(GameState::Fighting);
    // With hp 10 this posts 11, leaving -1, then 1, which starts the last kick. The second call
    // therefore posts hits of 0 and 1.
    Beat();
    Beat();  // hits on a beaten boss do not start a second last kick
    world.RunFor(EnemyController::kLastKickDuration + 0.1f);
    EXPECT_EQ(log->Count(GameEvent::EndFight), 1);
    EXPECT_EQ(log->Count(GameEvent::EnemyCollideKick), 1);
    EXPECT_GT(log->Count(GameEvent::LastKick), 100);
    EXPECT_FALSE(b.lastKickTrigger);
    EXPECT_EQ(ovorun::GameController::CurrentState, GameState::EndFight);
    EXPECT_TRUE(b._headAnimFX->activeSelf());
    // The fight is over but the body is still animated. The change to a limp body comes within the
    // next half second, so this must be checked before running on.
    EXPECT_TRUE(b.characterAnimator->enabled());

    const int lastKicks = log->Count(GameEvent::LastKick);
    world.RunFor(0.5f);
    EXPECT_EQ(log->Count(GameEvent::LastKick), lastKicks);
    EXPECT_FALSE(b.characterAnimator->enabled());
    for (const auto& body : b.listRigidInChild) EXPECT_FALSE(body->isKinematic());
    // A hit after the fight has ended must not reopen the last kick.
    Beat();
    world.Frames(2);
    EXPECT_FALSE(b.lastKickTrigger);
    EXPECT_EQ(log->Count(GameEvent::LastKick), lastKicks);
    EXPECT_EQ(log->Count(GameEvent::EndFight), 1);
}

struct Kick {
    float power;
    int level;
    float strength;
};

TEST(EnemyKickTest, StrengthLiftsWeakPlayers) {
    // From power 22 the strength is ten times the power. Below that a bonus is added: at level 1
    // it is 180 for power 9 and 120 for 15 and 21, at level 2 it is 60. So 21 kicks harder than 22
    // at both levels.
    for (const Kick& k : {Kick{9, 1, 270}, Kick{15, 1, 270}, Kick{21, 1, 330}, Kick{22, 1, 220},
                          Kick{9, 2, 150}, Kick{21, 2, 270}, Kick{22, 2, 220}, Kick{40, 8, 400}}) {
        SCOPED_TRACE(testing::Message() << "power " << k.power << " level " << k.level);
        EXPECT_FLOAT_EQ(EnemyController::KickStrength(k.power, k.level), k.strength);
    }
}

TEST(EnemyKickTest, GaugeShareIsClampedToFortyToNinetyPercent) {
    for (const auto& [gauge, share] : std::vector<std::pair<float, float>>{
             {0.0f, 0.4f}, {39.0f, 0.4f}, {55.0f, 0.55f}, {90.0f, 0.9f}, {100.0f, 0.9f}}) {
        SCOPED_TRACE(gauge);
        EXPECT_FLOAT_EQ(EnemyController::KickScale(gauge), share);
    }
}

// The boss faces the world axes, so the kick's horizontal part is -(k + 50) * share along X.
TEST_F(EnemyTest, KickUsesThePlayersPowerAndTheGauge) {
    struct Case {
        bool tapping;
        float velocityX;
    };
    // Power 9 at level 1 gives strength 270, and 270 + 50 = 320. An empty gauge keeps the 0.4
    // share, giving -128, and a full one is capped at 0.9, giving -288.
    for (const Case& c : {Case{false, -320.0f * 0.4f}, Case{true, -320.0f * 0.9f}}) {
        SCOPED_TRACE(c.tapping);
        EnemyController& b = MakeBoss({.level = 1});
        // Set after the boss has started with its scene value of 50, so finding 9 later shows that
        // the boss took over the player's power.
        player->_playerPower = 9;
        SetState(GameState::Fighting);
        Beat();
        // A tap adds about 10 and takes two frames, in which the gauge loses about 1, so tapping
        // until the window closes fills it.
        if (c.tapping)
            while (b.lastKickTrigger) Tap();
        else
            world.RunFor(EnemyController::kLastKickDuration + 0.1f);
        EXPECT_FLOAT_EQ(b._playerPower, 9.0f);
        EXPECT_NEAR(b.lastShotGauge, c.tapping ? 100.0f : 0.0f, 2.0f);  // the last frames only fall
        // The body is released a moment after the window closes, so its velocity means nothing
        // before this wait.
        world.RunFor(0.55f);
        EXPECT_NEAR(Kicked().velocity().x, c.velocityX, 0.5f);
        engine::Destroy(b.gameObject());
        world.Frames(1);
    }
}

TEST_F(EnemyTest, GaugeFallsThirtyPerSecondBetweenTaps) {
    EnemyController& b = MakeBoss({.level = 1});
    SetState(GameState::Fighting);
    Beat();
    world.Frames(1);
    Tap();
    Tap();
    const float charged = b.lastShotGauge;
    EXPECT_NEAR(charged, 20.0f, 2.0f);
    world.RunFor(0.5f);
    // Half a second at 30 per second takes off 15.
    EXPECT_NEAR(b.lastShotGauge, charged - 15.0f, 0.6f);
    EXPECT_FLOAT_EQ(bossHud.gauge, b.lastShotGauge);
}

// ---- The extra push while flying ----

TEST_F(EnemyTest, OneLastTouchPushOnlyWhileFalling) {
    EnemyController& b = MakeBoss({.level = 1});
    SetState(GameState::Fighting);
    Beat();
    world.RunFor(EnemyController::kLastKickDuration + 0.7f);
    ASSERT_FALSE(Kicked().isKinematic());

    // While the body rises, a tap must neither spend the push nor play the haptic.
    Kicked().SetVelocity({0.0f, 5.0f, 0.0f});
    Tap();
    EXPECT_FALSE(b.lastTouchTrigger);
    EXPECT_EQ(Medium(), 0);

    // One falling frame is enough to bring up the prompt, and the tap after it uses the push.
    Kicked().SetVelocity({0.0f, -5.0f, 0.0f});
    world.Frames(1);
    EXPECT_EQ(bossHud.calls.back(), "Prompt on");
    Tap();
    EXPECT_TRUE(b.lastTouchTrigger);
    EXPECT_EQ(Medium(), 1);
    EXPECT_EQ(bossHud.calls.back(), "Prompt off");
    EXPECT_NEAR(Kicked().velocity().x, -300.0f, 0.5f);

    // Resets the sideways speed to 0, so a second push would show up as -300 again.
    Kicked().SetVelocity({0.0f, -5.0f, 0.0f});
    Tap();
    EXPECT_EQ(Medium(), 1);
    EXPECT_NEAR(Kicked().velocity().x, 0.0f, 0.5f);
}

}  // namespace
}  // namespace bosstest
