// The runner's start and end, what it does on each phase of the run, and what
// it is built from (its template and tuning).

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <string>
#include <vector>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/Database.h"
#include "game/core/EventDispatcher.h"
#include "game/player/CharacterShape.h"
#include "game/player/PlayerWrapper.h"
#include "tests/game/player/PlayerFixture.h"
#include "tests/support/TempDir.h"

using namespace ovorun;
namespace Vec3 = engine::Vec3;
using playertest::PlayerTest;

namespace {

// Both snapshots in StartResetsTheRunAndListensUntilDestroyed count these events alone, so a
// listener on an event not named here goes unchecked.
constexpr GameEvent kHeard[] = {GameEvent::TransitionState, GameEvent::EnemyAttack, GameEvent::EggBeater,
                                GameEvent::PlayerEvolve,    GameEvent::LastKick,    GameEvent::Continue,
                                GameEvent::HitObstacle,     GameEvent::Shield,      GameEvent::Magnet};

// One count per entry of kHeard, in that order, so two snapshots compare element by element. The
// dispatcher is shared by all objects in the world, so a test should compare against an earlier
// snapshot and not expect absolute numbers.
std::vector<int> ListenerCounts() {
    std::vector<int> counts;
    for (GameEvent id : kHeard) counts.push_back(EventDispatcher::Instance()->ListenerCount(id));
    return counts;
}

// Visible() of a shape: one letter per shown part (legs L R, arms a b, head H, body B), '.' when hidden.
std::string Visible(const Shape& s) {
    // Pointers to members let one loop read the parts of any Shape. Their order has to match the
    // letters in "LRabHB" below, since the same index picks both.
    const engine::Ref<engine::GameObject> Shape::*parts[] = {
        &Shape::leftLeg, &Shape::rightLeg, &Shape::leftArm, &Shape::rightArm, &Shape::head, &Shape::body};
    std::string out;
    for (int i = 0; i < 6; ++i) out += (s.*parts[i])->activeSelf() ? "LRabHB"[i] : '.';
    return out;
}

class PlayerLifecycleTest : public PlayerTest {};

// The player before its first frame: Start has not run.
class PlayerStartTest : public PlayerTest {
protected:
    // Replaces the fixture's SetUp with Build alone, so the test itself decides when the first
    // frame runs.
    void SetUp() override { Build(); }
};

// Spoils a fresh copy of the player before its first frame, then checks that this one frame puts
// everything right and adds one listener per event.
TEST_F(PlayerStartTest, StartResetsTheRunAndListensUntilDestroyed) {
    world.Frames(1);  // the other objects start; the player too, so make a fresh one below
    // Taken after the first player has started, so its listeners are in the baseline and a later
    // difference comes from the second player alone.
    const std::vector<int> before = ListenerCounts();

    engine::GameObject& other = engine::Instantiate(PlayerTemplate(Tuning{}, {*startPos, *fightPosition}));
    auto& p = *other.GetComponentInChildren<PlayerController>();
    // A scale other than one shows that Start remembers the scale it finds, here 2, and not a
    // fixed one.
    other.transform().SetLocalScale(Vec3::one * 2.0f);
    // Each value set from here on differs from what Start must leave behind; a reset that is
    // skipped would therefore show. FirstEvolve is static, so without the reset it would carry
    // over from one player to the next.
    p.hp = 3;
    p._playerPower = 99;
    p._startFight = p._isOpenEgg = p.isDeath = p.immortalAfterRevival = true;
    p.attackSpeedRef = 1.0f;
    PlayerController::FirstEvolve = true;
    // With both references empty, Start has to look the components up on the egg and on the model.
    p._eggAnim.reset();
    p._characterShape.reset();
    world.Frames(1);

    EXPECT_EQ(p.hp, 30);
    EXPECT_EQ(p._playerPower, 0);
    EXPECT_FALSE(p._startFight || p._isOpenEgg || p.isDeath || p.immortalAfterRevival);
    EXPECT_FALSE(PlayerController::FirstEvolve);
    EXPECT_FLOAT_EQ(p.attackSpeedRef, 0.2f);
    EXPECT_TRUE(Vec3::Approximately(p._originalCharacterLocalScale, Vec3::one * 2.0f));
    EXPECT_TRUE(Vec3::Approximately(p._originalEggLocalScale, p.egg->transform().localScale()));
    EXPECT_EQ(p._eggAnim.get(), p.egg->GetComponent<engine::Animator>()) << "taken from the egg";
    EXPECT_EQ(p._characterShape.get(), p.character->GetComponent<CharacterShape>()) << "taken from the model";
    EXPECT_GE(p.recommendPower, 30);
    EXPECT_LT(p.recommendPower, 45);

    // Exactly one more per event: a missing subscription would leave the count as it was, a double
    // one would raise it by two.
    std::vector<int> plusOne = before;
    for (int& n : plusOne) ++n;
    EXPECT_EQ(ListenerCounts(), plusOne);

    // The frame after Destroy lets the removal take effect before the counts are read again. Back
    // at the baseline means no listener outlives its player.
    engine::Destroy(other);
    world.Frames(1);
    EXPECT_EQ(ListenerCounts(), before);
    EXPECT_EQ(world.Errors(), 0);
}

TEST_F(PlayerLifecycleTest, PlayRollsTheEgg) {
    SetState(GameState::Play);
    EXPECT_TRUE(Egg().GetBool(PlayerAnim::Roll));
}

TEST_F(PlayerLifecycleTest, BreakEggWithoutGatesShowsTheFourDefaultPartsWithPowerTwelve) {
    // Turned by 30 degrees first, so the return to identity can be seen.
    Model().SetLocalRotation(engine::Quat::Euler(0.0f, 30.0f, 0.0f));
    SetState(GameState::BreakEgg);

    EXPECT_TRUE(engine::Quat::Approximately(Model().localRotation(), engine::Quat::identity));
    const CharacterShape& shape = *player->_characterShape;
    // Six objects make up the four parts, because legs and arms come in pairs. The other kinds
    // must read as six dots.
    EXPECT_EQ(Visible(shape.defaultShape), "LRabHB");
    for (const Shape& kind : shape.characters) EXPECT_EQ(Visible(kind), "......");
    // Body, hands, legs and head bring 3 each, as the HUD line below lists them: 4 × 3 = 12.
    EXPECT_EQ(player->_playerPower, 12);
    EXPECT_EQ(hud.calls, std::vector<std::string>{"Power Body: 3|Hands: 3|Legs: 3|Head: 3"});
}

TEST_F(PlayerLifecycleTest, EvolveFiresFinishEvolveThenGrowsTheRunnerHalfAgain) {
    // The magnet is switched on only to mark the moment of the change, which turns it off.
    player->MagnetActive();
    // Starting from 1.2 tells growth by half from a fixed size: 1.2 × 1.5 = 1.8, where an absolute
    // target would end at 1.5.
    wrapper->SetLocalScale(Vec3::one * 1.2f);
    SetState(GameState::Evolve);
    EXPECT_TRUE(Creature().GetBool(PlayerAnim::FinishEvolve));

    // The checks fall at 0.25 s, 0.35 s and 1.7 s after the state change: just before the change,
    // just after it, and once the growth is over.
    world.RunFor(0.25f);
    EXPECT_TRUE(player->Magnet->activeSelf()) << "the change starts 0.3 s in";
    world.RunFor(0.1f);
    EXPECT_FALSE(player->Magnet->activeSelf());
    EXPECT_TRUE(player->evolveFx->isPlaying());
    world.RunFor(1.35f);
    EXPECT_TRUE(Vec3::Approximately(wrapper->localScale(), Vec3::one * 1.8f));
}

TEST_F(PlayerLifecycleTest, FightingSetsTheAttackAndRunsUpToTheFightPoint) {
    // Read before the state change, because the height expected at the fight point is relative to
    // it, while x and z are absolute.
    const float y = player->transform().position().y;
    SetState(GameState::Fighting);
    EXPECT_TRUE(Creature().GetBool(PlayerAnim::Run));
    EXPECT_EQ(player->attackDamage, 3) << "level 1, power 0";

    // Still running at 1.4 s and arrived by 1.55 s, so the run must end between the two.
    world.RunFor(1.4f);
    EXPECT_FALSE(player->_startFight);
    world.RunFor(0.15f);
    EXPECT_TRUE(player->_startFight);
    EXPECT_FALSE(Creature().GetBool(PlayerAnim::Run));
    EXPECT_TRUE(Vec3::Approximately(player->transform().position(), {1.0f, y + 2.6f, 200.0f}, 1e-3f));
}

TEST_F(PlayerLifecycleTest, WinClearsTheFirstPlayAndSavesIt) {
    gm->Data.User.firstTimePlay = true;
    SetState(GameState::Win);
    EXPECT_FALSE(gm->Data.User.firstTimePlay);
    // Loading from the store again shows that the flag was written out, not just changed in
    // memory.
    EXPECT_FALSE(Database::Load(*world.engine().store())->User.firstTimePlay);
}

TEST_F(PlayerLifecycleTest, TransitionPutsTheRunnerAtTheStartFacingItsWay) {
    // Moves the wrapper well away, so the runner can't pass by already standing at the start.
    wrapper->SetPosition({0.0f, 2.0f, 120.0f});
    SetState(GameState::Transition);
    EXPECT_TRUE(Vec3::Approximately(player->transform().position(), {3.0f, 1.0f, 50.0f}))
        << "half the wrapper's height lower";
    EXPECT_TRUE(Vec3::Approximately(player->transform().forward(), startPos->forward()));
}

TEST_F(PlayerLifecycleTest, OtherStatesLeaveTheRunnerAlone) {
    // The states follow one another on the same player, so a side effect of one would also show in
    // the next. The position is read anew on each pass.
    for (GameState state :
         {GameState::ViewEgg, GameState::PrePlay, GameState::EndFight, GameState::GameOver}) {
        SCOPED_TRACE(std::string(ToString(state)));
        const engine::Vector3 at = player->transform().position();
        SetState(state);
        world.Frames(2);
        EXPECT_TRUE(Vec3::Approximately(player->transform().position(), at));
        EXPECT_FALSE(Egg().GetBool(PlayerAnim::Roll));
        EXPECT_EQ(player->_playerPower, 0);
        EXPECT_TRUE(hud.calls.empty());
    }
}

TEST_F(PlayerLifecycleTest, TheTemplateWiresTheRunnerFromItsTuning) {
    // Three values that differ from each other, so a field wired to the wrong setting fails.
    Tuning tuning;
    tuning.runSpeed = 20.0f;
    tuning.horizonSpeed = 5.0f;
    tuning.rotateSmoothTime = 0.9f;
    engine::GameObject& other = engine::Instantiate(PlayerTemplate(tuning));
    world.Frames(1);
    auto& p = *other.GetComponentInChildren<PlayerController>();

    EXPECT_FLOAT_EQ(other.GetComponent<PlayerWrapper>()->rotateSmoothTime, 0.9f);
    EXPECT_FLOAT_EQ(p.runSpeed, 20.0f);
    EXPECT_FLOAT_EQ(p.horizonSpeed, 5.0f);
    EXPECT_TRUE(p.CompareTag("Player"));
    EXPECT_EQ(p.playerWrapper.get(), &other.transform());
    // A kinematic body does not fall, but with gravity already on it does so as soon as it is made
    // dynamic.
    EXPECT_TRUE(p.rigid->isKinematic() && p.rigid->useGravity());
    EXPECT_FALSE(p.GetComponent<engine::CapsuleCollider>()->isTrigger()) << "it must stand on the road";
    EXPECT_EQ(p._characterShape->characters.size(), static_cast<size_t>(kCharacterKinds));
    EXPECT_EQ(p.brokenEgg->transform().childCount(), 4);
    for (const engine::GameObject* hidden :
         {p.brokenEgg.get(), p.trail.get(), p.Magnet.get(), p.leftAttackFX.get(), p.rightAttackFX.get()})
        EXPECT_FALSE(hidden->activeSelf()) << hidden->name();
    EXPECT_FALSE(p.shield->isPlaying());
    EXPECT_EQ(p.defaultDna->type, CharacterType::Default);
    EXPECT_EQ(p._eggMesh->sharedMaterial(), p.defaultDna->eggMaterial) << "a new egg shows no kind";
    EXPECT_FALSE(p.startPos) << "the level gives its points";

    // The graphs find every part and parameter they name.
    engine::Animator& creature = *p.characterAnimator;
    creature.SetBool(PlayerAnim::Run, true);
    p._eggAnim->SetBool(PlayerAnim::Roll, true);
    world.Frames(10);
    EXPECT_EQ(creature.currentStateName(), "Run");
    EXPECT_EQ(p._eggAnim->currentStateName(), "Roll");
    // Run is still true here, so Death has to win over it.
    creature.SetBool(CharacterAnim::Death, true);
    world.Frames(30);
    EXPECT_EQ(creature.currentStateName(), "Death");
    EXPECT_EQ(world.logs().Count(engine::LogLevel::Warning), 0);
    EXPECT_EQ(world.Errors(), 0);
}

TEST(PlayerTuningTest, UnusableValuesAreLoggedAndKeepTheirDefaults) {
    engine::LogCapture logs;
    testsupport::TempDir dir;
    const auto file = dir.path() / "tuning.json";
    // Covers three cases at once: runSpeed is good, horizonSpeed has the wrong type and
    // rotateSmoothTime is absent. The temporary stream closes at the end of the statement, so the
    // text is on disk before Load reads it.
    std::ofstream(file) << R"({"runSpeed": 15, "horizonSpeed": "fast"})";

    const Tuning t = Tuning::Load(file);
    EXPECT_FLOAT_EQ(t.runSpeed, 15.0f);
    EXPECT_FLOAT_EQ(t.horizonSpeed, Tuning{}.horizonSpeed);
    EXPECT_FLOAT_EQ(t.rotateSmoothTime, Tuning{}.rotateSmoothTime);
    // One warning per unusable key, the absent one included.
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "horizonSpeed"), 1);
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "rotateSmoothTime"), 1);

    // Opening the file again empties it, so nothing of the earlier JSON remains and even runSpeed
    // must fall back from 15 to its default.
    std::ofstream(file) << "{ not json";
    EXPECT_FLOAT_EQ(Tuning::Load(file).runSpeed, Tuning{}.runSpeed);
    EXPECT_TRUE(logs.Contains("not a JSON object"));
}

TEST(PlayerTuningTest, TheShippedTuningReadsCleanly) {
    engine::LogCapture logs;
    const Tuning t = Tuning::Load();
    // These three numbers repeat the shipped tuning, so a change to it has to be made here too.
    EXPECT_FLOAT_EQ(t.runSpeed, 12.0f);
    EXPECT_FLOAT_EQ(t.horizonSpeed, 8.0f);
    EXPECT_FLOAT_EQ(t.rotateSmoothTime, 0.6f);
    EXPECT_TRUE(logs.Records().empty());
}

}  // namespace
