/*
 * Brings the runner and the traps together and checks what a contact does: who dies, which events
 * are announced and in what order, and what gets thrown, sped up, raised or lit. Some tests place
 * a trap overlapping the runner and let the physics deliver the contact; others call
 * OnTriggerEnter and OnTriggerExit themselves to decide which collider arrives and when. Results
 * are read from the runner's fields and from the fixture's event log, whose counts add up until
 * Clear.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/object/FindObjects.h"
#include "engine/physics/SphereCollider.h"
#include "engine/pool/PoolManager.h"
#include "engine/pool/SpawnPool.h"
#include "engine/render/ParticleSystem.h"
#include "game/level/obstacles/BrokenPieces.h"
#include "game/level/obstacles/BuzzSawBlade.h"
#include "game/level/obstacles/CanKillPlayer.h"
#include "game/level/obstacles/Explosion.h"
#include "game/level/obstacles/MovableObs.h"
#include "game/level/obstacles/MovableObstacle.h"
#include "game/level/obstacles/MoveForward.h"
#include "game/level/obstacles/Pendulum.h"
#include "game/level/obstacles/Piston.h"
#include "game/level/obstacles/RotatorYAxis.h"
#include "game/level/obstacles/RotatorZAxis.h"
#include "game/level/obstacles/SpeedAffect.h"
#include "game/level/obstacles/TrapSensor.h"
#include "tests/game/level/obstacles/ObstacleFixture.h"

using engine::GameObject;
using engine::Vector3;
using ovorun::GameEvent;
namespace Quat = engine::Quat;
namespace Vec3 = engine::Vec3;
using obstacletest::kAway;

namespace {

class TrapContactTest : public obstacletest::ObstacleTest {
protected:
    // A trap whose body touches the runner: `add` puts its damaging member on the object.
    template <typename T>
    T& SolidTrap(const Vector3& at) {
        // T needs a rigid field. It is filled inside the builder, so the trap already has its body
        // when it wakes.
        T* trap = nullptr;
        Make("Trap", at, [&](GameObject& root) {
            trap = &root.AddComponent<T>();
            trap->rigid = Solid(root);
        });
        return *trap;
    }
    // Uses the tag as the object's name too. It has no Rigidbody of its own and is built live, so
    // a component the caller adds afterwards wakes before the caller can set its fields.
    engine::Collider& TriggerAt(const Vector3& at, const char* tag = "Untagged") {
        GameObject& go = GameObject::Create(tag);
        go.SetTag(tag);
        go.transform().SetPosition(at);
        auto& box = go.AddComponent<engine::BoxCollider>();
        box.SetIsTrigger(true);
        return box;
    }
};

// Every member that kills, by the contact it kills on; a fresh runner for each.
enum class Lethal { StillBlock, SlidingBlock, Pendulum, RotatorY, RotatorZ, LethalTrigger, Ram };

class TrapKillTest : public TrapContactTest, public ::testing::WithParamInterface<Lethal> {
protected:
    // Puts one trap of the given kind in contact with the runner. A value added to Lethal needs a
    // case here, a name in LethalName and an entry in the instantiation.
    void Place(Lethal kind) {
        switch (kind) {
            case Lethal::StillBlock:
                SolidTrap<ovorun::MovableObstacle>(AtRunner());
                break;
            case Lethal::SlidingBlock:
                SolidTrap<ovorun::MovableObs>(AtRunner());
                break;
            case Lethal::Pendulum:
                SolidTrap<ovorun::Pendulum>(AtRunner());
                break;
            case Lethal::RotatorY:
                SolidTrap<ovorun::RotatorYAxis>(AtRunner());
                break;
            case Lethal::RotatorZ:
                SolidTrap<ovorun::RotatorZAxis>(AtRunner());
                break;
            case Lethal::LethalTrigger:
                // No frame runs between making the trigger and adding the member, so the first
                // contact already finds it there.
                TriggerAt(AtRunner()).gameObject().AddComponent<ovorun::CanKillPlayer>();
                break;
            case Lethal::Ram:
                // Part, start and end all lie at the ram's centre, so the stroke has no length and
                // the contact is made by the root's own body.
                Make("Ram", AtRunner(), [](GameObject& root) {
                    Solid(root);
                    auto& ram = root.AddComponent<ovorun::MoveForward>();
                    ram.trap = Child(root, "Part");
                    ram.startPos = Child(root, "Start");
                    ram.endPos = Child(root, "End");
                });
                break;
        }
    }
    // Keeps the two events that tell a kill from a plain hit, in the order they were logged, so
    // other events do not disturb the comparison.
    std::vector<GameEvent> Outcome() const {
        std::vector<GameEvent> seen;
        for (GameEvent id : log->Ids())
            if (id == GameEvent::GameOver || id == GameEvent::HitObstacle) seen.push_back(id);
        return seen;
    }
};

TEST_P(TrapKillTest, KillsTheRunnerAndAnnouncesTheHitAtTheRunner) {
    // Read before the trap exists, because a hit may move the runner while the announced position
    // has to be where it stood.
    const Vector3 runnerAt = player->transform().position();
    Place(GetParam());
    // Three frames are 0.05 s, enough for two physics steps.
    world.Frames(3);
    EXPECT_TRUE(player->isDeath);
    // The ram announces the hit before it knocks the runner over.
    const std::vector<GameEvent> expected =
        GetParam() == Lethal::Ram ? std::vector<GameEvent>{GameEvent::HitObstacle, GameEvent::GameOver}
                                  : std::vector<GameEvent>{GameEvent::GameOver, GameEvent::HitObstacle};
    ASSERT_EQ(Outcome(), expected);
    EXPECT_TRUE(Vec3::Approximately(HitPosition(), runnerAt, 1e-3f));
}

TEST_P(TrapKillTest, LeavesTheDeadAndOtherBodiesAlone) {
    // Set before the trap is placed, so the very first contact already meets a dead runner.
    player->isDeath = true;
    Place(GetParam());
    world.Frames(3);
    // The lethal trigger leaves the death test to the runner, which ignores a hit on the dead.
    EXPECT_EQ(Outcome(), GetParam() == Lethal::LethalTrigger ? std::vector<GameEvent>{GameEvent::HitObstacle}
                                                             : std::vector<GameEvent>{});

    // Whatever else runs into a trap is not the runner.
    player->isDeath = false;
    // With the runner switched off but marked alive, an event in the log could only come from the
    // crate's contact.
    player->gameObject().SetActive(false);
    GameObject& crate = GameObject::Create("Crate");
    crate.transform().SetPosition(player->transform().position());
    // Solid freezes the body completely; lifting that lets the crate move like an ordinary loose
    // body, still without gravity.
    Solid(crate).SetConstraints(engine::RigidbodyConstraints::None);
    // The crate's unit box at the runner's feet would just meet the edge of a trap that begins at
    // height 0.5. The sphere of radius 1 overlaps it clearly: the trap's nearest point is about
    // 0.64 away.
    crate.AddComponent<engine::SphereCollider>(1.0f);
    // The lethal trigger has already logged a hit above, which would otherwise show up in the
    // crate's result.
    Clear();
    world.Frames(3);
    EXPECT_EQ(Outcome(), std::vector<GameEvent>{});
}

std::string LethalName(const ::testing::TestParamInfo<Lethal>& info) {
    // Indexed by the enum's value, so the names must stay in the order of Lethal. GoogleTest wants
    // them unique and made of letters and digits.
    static constexpr const char* kNames[] = {"StillBlock", "SlidingBlock",  "Pendulum", "RotatorY",
                                             "RotatorZ",   "LethalTrigger", "Ram"};
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(TrapContact, TrapKillTest,
                         ::testing::Values(Lethal::StillBlock, Lethal::SlidingBlock, Lethal::Pendulum,
                                           Lethal::RotatorY, Lethal::RotatorZ, Lethal::LethalTrigger,
                                           Lethal::Ram),
                         LethalName);

TEST_F(TrapContactTest, AHitStopsTheTrapAndItsNextContactHurtsAgain) {
    // Posted before the trap is made, so the shield is up when the first contact comes.
    Post(GameEvent::Shield);
    ovorun::MovableObstacle& trap = SolidTrap<ovorun::MovableObstacle>(AtRunner());
    world.Frames(3);
    EXPECT_TRUE(trap.stop);
    EXPECT_FALSE(player->isDeath) << "the shield took the hit";
    EXPECT_EQ(log->Count(GameEvent::HitObstacle), 1);

    // It comes round again: stopped, it still kills an unprotected runner.
    trap.transform().SetPosition(kAway);
    // The old contact has to end first: these frames let the physics see the two apart, so that
    // coming back counts as a new contact.
    world.Frames(3);
    trap.transform().SetPosition(AtRunner());
    world.Frames(3);
    EXPECT_TRUE(player->isDeath);
    EXPECT_EQ(log->Count(GameEvent::HitObstacle), 2);

    // Returned to its pool and spawned again, it moves again.
    trap.gameObject().SetActive(false);
    // A trap that kept stop through the pool would stand still in its next use.
    trap.gameObject().SetActive(true);
    EXPECT_FALSE(trap.stop);
}

TEST_F(TrapContactTest, TheRamKnocksTheRunnerUpAndAgainstItsForward) {
    // The ram points along +x and the runner stands beside it, so the knock is not the contact's push.
    Make(
        "Ram", AtRunner(),
        [](GameObject& root) {
            Solid(root);
            auto& ram = root.AddComponent<ovorun::MoveForward>();
            ram.trap = Child(root, "Part");
            ram.startPos = Child(root, "Start");
            ram.endPos = Child(root, "End");
        },
        Quat::Euler(0.0f, 90.0f, 0.0f));
    // The hit makes the runner's body dynamic. Gravity near 9.8 would take about 0.2 off its
    // upward speed in one 0.02 s step, which is just the upward speed checked below.
    player->rigid->SetUseGravity(false);
    world.Frames(3);
    ASSERT_TRUE(player->isDeath);
    EXPECT_FALSE(player->rigid->isKinematic());
    // 10 N up and 50 N back over one 0.02 s step, on the runner's 1 kg.
    const Vector3 v = player->rigid->velocity();
    // 50 N for 0.02 s on 1 kg gives a speed of 1, and 10 N gives 0.2. A force applied for a second
    // step would double both.
    EXPECT_NEAR(v.x, -1.0f, 0.05f);
    EXPECT_NEAR(v.y, 0.2f, 0.05f);
}

TEST_F(TrapContactTest, APistonThrowsTheRunnerOncePerStay) {
    engine::Collider& pad = TriggerAt(kAway);
    auto& piston = pad.gameObject().AddComponent<ovorun::Piston>();
    // A throw clears _isGround, so the test sets it back to true by hand before it looks for the
    // next one.
    const auto thrown = [&] { return !player->_isGround; };

    // The tag alone is not enough: the piston must find the runner itself behind the collider.
    piston.OnTriggerEnter(TriggerAt(kAway, "Player"));  // tagged, but no runner
    EXPECT_FALSE(thrown());
    piston.OnTriggerEnter(RunnerCollider());
    EXPECT_TRUE(thrown());
    EXPECT_FALSE(player->rigid->isKinematic());
    player->_isGround = true;
    piston.OnTriggerEnter(RunnerCollider());  // another of its colliders, same stay
    EXPECT_FALSE(thrown());

    // Leaving ends the stay and arms the piston again.
    piston.OnTriggerExit(RunnerCollider());
    piston.OnTriggerEnter(RunnerCollider());
    EXPECT_TRUE(thrown()) << "a new stay, a new throw";

    // Returned to its pool with the runner on it, it throws again next time.
    player->_isGround = true;
    pad.gameObject().SetActive(false);
    // OnTriggerExit is not called here, so switching the pad off and on must itself forget the
    // stay; otherwise the next runner would not be thrown.
    pad.gameObject().SetActive(true);
    piston.OnTriggerEnter(RunnerCollider());
    EXPECT_TRUE(thrown());
}

TEST_F(TrapContactTest, ASpeedPadChangesTheRunnersSpeedForAWhile) {
    auto& pad = TriggerAt(kAway).gameObject().AddComponent<ovorun::SpeedAffect>();
    pad.ratio = 1.5f;
    // Read before the pad acts, as the speed must come back to exactly this value.
    const float normal = player->runSpeed;
    pad.OnTriggerEnter(TriggerAt(kAway, "Player"));
    EXPECT_FLOAT_EQ(player->runSpeed, normal);
    pad.OnTriggerEnter(RunnerCollider());
    EXPECT_FLOAT_EQ(player->runSpeed, normal * 1.5f);
    // By 2.1 s the effect has run out and the speed is normal again without any exit from the pad.
    world.RunFor(2.1f);
    EXPECT_FLOAT_EQ(player->runSpeed, normal);
}

TEST_F(TrapContactTest, AMineGoesOffForAnyColliderAndItsBlastHurtsEveryPartOfTheRunner) {
    // The blast has a child, so the object counts below cover a small hierarchy and not a single
    // object.
    const engine::Template blast("Blast", [](GameObject& root) { Child(root, "Flash"); });
    // Shared by the pooled mine and the one placed with the level, so both differ only in how they
    // are made.
    const auto mine = [&blast](GameObject& root) {
        root.SetTag("Boom");
        root.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
        auto& e = root.AddComponent<ovorun::Explosion>();
        e.afterObj = blast;
        e.poolName = "Mines";
        e.damage = 2;
    };
    // Every object of every scene, shown or not.
    const auto objects = [] {
        int n = 0;
        engine::ForEachComponentOfType<engine::Transform>(true, [&n](engine::Transform&) {
            ++n;
            return true;
        });
        return n;
    };
    engine::SpawnPool& pool = world.engine().pools().CreatePool("Mines");
    pool.AddTemplate(engine::Template("Mine", mine));
    const Vector3 at = AtRunner();
    const engine::Quaternion turned = Quat::Euler(0.0f, 30.0f, 0.0f);
    engine::Transform& spawned = *pool.Spawn("Mine", at, turned);
    auto& explosion = *spawned.gameObject().GetComponent<ovorun::Explosion>();
    // Held as a Ref, so the later comparisons show that the same blast is reused and was not
    // destroyed in between.
    const engine::Ref<ovorun::BrokenPieces> built = explosion.blast();
    ASSERT_TRUE(built) << "the blast is built with the mine";
    EXPECT_FALSE(built->shown());
    // Counted after the spawn, so the hidden blast is already included and an equal count later
    // means that nothing was built or destroyed.
    const int before = objects();
    world.Frames(2);

    EXPECT_FALSE(pool.IsSpawned(spawned)) << "back to its pool";
    EXPECT_FALSE(spawned.gameObject().activeSelf());
    ASSERT_EQ(explosion.blast(), built.get());
    EXPECT_TRUE(built->shown());
    EXPECT_EQ(built->gameObject().name(), "Blast(Clone)");
    // The blast stays where the mine went off, with the mine's turn, although the mine itself has
    // gone back to its pool.
    EXPECT_TRUE(Vec3::Approximately(built->transform().position(), at));
    EXPECT_TRUE(Quat::Approximately(built->transform().rotation(), turned));
    EXPECT_EQ(objects(), before) << "going off builds nothing";
    ASSERT_EQ(log->Count(GameEvent::HitObstacle), 1);
    EXPECT_TRUE(Vec3::Approximately(HitPosition(), at)) << "at the mine, not the runner";
    // The runner's side of the blast, through the mine's damage.
    ASSERT_EQ(log->Count(GameEvent::PlayerDamaged), 1);
    // 8 is the mine's damage of 2 on each of the four body parts. Each part is left with 1, so the
    // runner survives.
    EXPECT_EQ(log->Last(GameEvent::PlayerDamaged)->param.AsInt(), 8);
    EXPECT_EQ(log->Count(GameEvent::HitBoom), 1);
    EXPECT_EQ(
        (std::array<int, 4>{player->_bodyPower, player->_handPower, player->_legsPower, player->_headPower}),
        (std::array<int, 4>{1, 1, 1, 1}));
    EXPECT_FALSE(player->isDeath);
    // With the two frames already run this is about 1.93 s after the spawn, just short of the 2 s;
    // the next wait goes past it.
    world.RunFor(1.9f);
    EXPECT_TRUE(built->shown());
    world.RunFor(0.2f);
    EXPECT_FALSE(built->shown()) << "hidden 2 s after it went off";

    // The pooled mine spawned again goes off like a fresh one, with the same blast.
    const Vector3 later = kAway + Vector3(0.0f, 0.0f, 30.0f);
    // The pool hands back the same instance, which is why the references taken from the first
    // spawn still apply.
    ASSERT_EQ(pool.Spawn("Mine", later, Quat::identity), &spawned);
    // This spot is out of the runner's reach, so the contact is made by hand.
    explosion.OnTriggerEnter(RunnerCollider());
    world.Frames(1);
    EXPECT_FALSE(pool.IsSpawned(spawned));
    EXPECT_EQ(explosion.blast(), built.get());
    EXPECT_TRUE(built->shown());
    EXPECT_TRUE(Vec3::Approximately(built->transform().position(), later));
    EXPECT_EQ(objects(), before);
    EXPECT_EQ(log->Count(GameEvent::HitObstacle), 2);

    // A mine placed with the level, set off by a crate: it still goes off and is announced.
    Clear();
    // It names the pool "Mines" but was not spawned from it, so it is expected to end up
    // deactivated, without an error.
    GameObject& placed = Make("Mine", kAway, mine);
    GameObject& crate = GameObject::Create("Crate");
    crate.transform().SetPosition(kAway + Vector3(0.5f, 0.0f, 0.0f));
    // The mine has no body of its own, so the crate brings one for the trigger to report.
    Solid(crate);
    world.Frames(2);
    EXPECT_FALSE(placed.activeSelf());
    const ovorun::BrokenPieces* placedBlast = placed.GetComponent<ovorun::Explosion>()->blast();
    ASSERT_NE(placedBlast, nullptr);
    EXPECT_TRUE(placedBlast->shown());
    EXPECT_TRUE(Vec3::Approximately(placedBlast->transform().position(), kAway));
    ASSERT_EQ(log->Count(GameEvent::HitObstacle), 1);
    EXPECT_TRUE(Vec3::Approximately(HitPosition(), kAway));
    // The crate set it off far from the runner, so the hit is announced but no damage follows.
    EXPECT_EQ(log->Count(GameEvent::PlayerDamaged), 0);
    EXPECT_EQ(world.Errors(), 0);
}

TEST_F(TrapContactTest, SpikesRiseWhileTheRunnerIsInTheSensor) {
    ovorun::TrapSensor* sensor = nullptr;
    GameObject* thorn = nullptr;
    Make("Sensor", kAway, [&](GameObject& root) {
        root.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
        sensor = &root.AddComponent<ovorun::TrapSensor>();
        // The sideways offset of 0.3 lets the test see that the rise changes the height and keeps
        // the thorn's place.
        thorn = &Child(root, "Thorn", {0.3f, 0.0f, 0.0f});
        sensor->thorn = *thorn;
    });
    const auto height = [&] { return thorn->transform().localPosition().y; };
    engine::Collider& runner = RunnerCollider();

    sensor->OnTriggerEnter(TriggerAt(kAway, "Crate"));
    world.RunFor(0.3f);
    EXPECT_FLOAT_EQ(height(), 0.0f);

    sensor->OnTriggerEnter(runner);
    world.RunFor(0.3f);
    EXPECT_FLOAT_EQ(height(), 0.02f);
    EXPECT_FLOAT_EQ(thorn->transform().localPosition().x, 0.3f);
    sensor->OnTriggerExit(runner);
    // The drop must be finished within 0.15 s, while the rise was given 0.3 s.
    world.RunFor(0.15f);
    EXPECT_FLOAT_EQ(height(), 0.0f);

    // In and straight out again: the slower rise must not win over the drop.
    sensor->OnTriggerEnter(runner);
    // Two frames are 0.03 s, so the rise is still under way when the runner leaves. The 0.4 s wait
    // outlasts both movements: a rise left running would end last and lift the thorn again.
    world.Frames(2);
    sensor->OnTriggerExit(runner);
    world.RunFor(0.4f);
    EXPECT_FLOAT_EQ(height(), 0.0f);

    sensor->OnTriggerEnter(runner);
    world.Frames(5);
    // No frame runs between this and the check, so the thorn has to be put down while the sensor
    // is being disabled.
    sensor->gameObject().SetActive(false);
    EXPECT_FLOAT_EQ(height(), 0.0f) << "down at once when disabled";
}

TEST_F(TrapContactTest, ASawBladeSparksWhereItTouchesTheRunnerOnly) {
    ovorun::BuzzSawBlade* blade = nullptr;
    engine::ParticleSystem* spark = nullptr;
    engine::ParticleSystem* child = nullptr;
    engine::ParticleSystem* smoke = nullptr;  // another emitter of the blade
    GameObject& go = Make("Blade", kAway, [&](GameObject& root) {
        Solid(root);
        blade = &root.AddComponent<ovorun::BuzzSawBlade>();
        spark = &Child(root, "Spark").AddComponent<engine::ParticleSystem>();
        // Glow hangs under the spark and must follow it on and off; Smoke is a sibling under the
        // blade and must be left out of it, though it is switched off at the start.
        child = &Child(spark->gameObject(), "Glow").AddComponent<engine::ParticleSystem>();
        smoke = &Child(root, "Smoke").AddComponent<engine::ParticleSystem>();
        blade->_spark = *spark;
    });
    // One letter per emitter, a dash when it is off: "SG-" means that spark and glow emit and the
    // smoke does not.
    const auto emitting = [&] {
        return std::string(spark->emission.enabled ? "S" : "-") + (child->emission.enabled ? "G" : "-") +
               (smoke->emission.enabled ? "M" : "-");
    };
    world.Frames(1);
    EXPECT_EQ(emitting(), "---") << "quiet from the start";

    GameObject& crate = GameObject::Create("Crate");
    // Two unit boxes 0.9 apart overlap by 0.1, so the blade does get a contact here and has to
    // turn it down.
    crate.transform().SetPosition(kAway + Vector3(0.0f, 0.0f, 0.9f));
    crate.AddComponent<engine::BoxCollider>();
    world.Frames(3);
    EXPECT_EQ(emitting(), "---") << "only the runner draws sparks";
    engine::Destroy(crate);

    // The crate is gone by now, so sparks after this move come from the contact with the runner.
    go.transform().SetPosition(AtRunner());
    world.Frames(2);
    EXPECT_EQ(emitting(), "SG-");
    const Vector3 contact = spark->transform().position();
    // The runner's axis is at z 0 and the blade's centre at 0.9, so the expected point is
    // half-way, at z 0.45 and height 1. The 0.2 allows for where on the overlap the contact is
    // reported.
    EXPECT_LT(Vec3::Distance(contact, player->transform().position() + Vector3(0.0f, 1.0f, 0.45f)), 0.2f)
        << "at the contact, between the blade and the runner";

    go.transform().SetPosition(kAway);
    world.Frames(3);
    EXPECT_EQ(emitting(), "---");

    // With no tag to limit them, anything draws sparks.
    blade->_limitSparksToTag.clear();
    GameObject& wall = GameObject::Create("Wall");
    wall.transform().SetPosition(kAway + Vector3(0.0f, 0.0f, 0.9f));
    wall.AddComponent<engine::BoxCollider>();
    world.Frames(3);
    EXPECT_EQ(emitting(), "SG-");
}

}  // namespace
