// The trigger traps need nothing of the runner but its interface: a stand-in
// runner (not a PlayerController) is hurt, sped up and thrown by them, found
// from the collider of one of its children as the real runner's is.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/level/obstacles/CanKillPlayer.h"
#include "game/level/obstacles/Piston.h"
#include "game/level/obstacles/SpeedAffect.h"
#include "game/player/Runner.h"
#include "tests/game/player/PlayerFixture.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using ovorun::GameEvent;

// Records what a trap does to it: hits and jumps are counted, and speed ratios are kept in call
// order, so a test can tell one call from two. The queries return fixed neutral answers.
class StandInRunner final : public engine::Component, public ovorun::Runner {
public:
    int damage = 0;
    int jumps = 0;
    std::vector<float> speedRatios;

    bool IsDead() const override { return false; }
    // Three different non-zero values, so the hit event's position check would fail on a default
    // vector or on swapped axes.
    Vector3 RunnerPosition() const override { return {1.0f, 2.0f, 3.0f}; }
    float GetPlayerPower() const override { return 0.0f; }
    int RecommendPower() const override { return 0; }
    int GateKind() const override { return -1; }
    void TakeDamage() override { ++damage; }
    void ChangeSpeed(float ratio) override { speedRatios.push_back(ratio); }
    void JumpForce() override { ++jumps; }
    void Knock(const Vector3&) override {}
};

class TrapRunnerTest : public ::testing::Test {
protected:
    // The runner component sits on the root while the collider sits on its child "Body". A trap
    // handed that collider has to look up the hierarchy to reach the runner. "Crate" has no runner
    // above it and serves as the negative case.
    TrapRunnerTest() {
        GameObject& root = GameObject::Create("Runner");
        runner = &root.AddComponent<StandInRunner>();
        body = &GameObject::Create("Body", &root.transform()).AddComponent<engine::BoxCollider>();
        other = &GameObject::Create("Crate").AddComponent<engine::BoxCollider>();
        log = &GameObject::Create("Log").AddComponent<playertest::EventLog>();
    }
    template <typename Trap>
    Trap& Place() {
        return GameObject::Create("Trap").AddComponent<Trap>();
    }

    // Members are constructed before the constructor body runs, so the world already exists when
    // the objects are created there. The raw pointers below do not own what they point to.
    testsupport::TestWorld world;
    StandInRunner* runner = nullptr;
    engine::Collider* body = nullptr;
    engine::Collider* other = nullptr;  // not part of any runner
    playertest::EventLog* log = nullptr;
};

TEST_F(TrapRunnerTest, ALethalTriggerHurtsTheRunnerAndAnnouncesTheHitWhereItIs) {
    auto& trap = Place<ovorun::CanKillPlayer>();
    // The crate goes first, so the zero count shows that a collider without a runner announces
    // nothing.
    trap.OnTriggerEnter(*other);
    EXPECT_EQ(log->Count(GameEvent::HitObstacle), 0);
    trap.OnTriggerEnter(*body);
    EXPECT_EQ(runner->damage, 1);
    // Asserted rather than expected because the next line dereferences the last event.
    ASSERT_EQ(log->Count(GameEvent::HitObstacle), 1);
    EXPECT_EQ(log->Last(GameEvent::HitObstacle)->param.AsVector3(), Vector3(1.0f, 2.0f, 3.0f));
}

TEST_F(TrapRunnerTest, ASpeedPadChangesTheRunnersSpeedByItsRatio) {
    auto& pad = Place<ovorun::SpeedAffect>();
    pad.ratio = 1.5f;
    pad.OnTriggerEnter(*other);
    pad.OnTriggerEnter(*body);
    // Comparing the whole vector covers both calls: the crate added no entry and the body added
    // exactly one.
    EXPECT_EQ(runner->speedRatios, std::vector<float>{1.5f});
}

TEST_F(TrapRunnerTest, ALaunchPadThrowsTheRunnerOncePerStay) {
    auto& pad = Place<ovorun::Piston>();
    pad.OnTriggerEnter(*body);
    // A second enter with no exit between them must leave the jump count at 1.
    pad.OnTriggerEnter(*body);
    EXPECT_EQ(runner->jumps, 1);
    pad.OnTriggerExit(*other);  // something else leaving does not re-arm it
    pad.OnTriggerEnter(*body);
    EXPECT_EQ(runner->jumps, 1);
    // The runner's own exit re-arms the pad, so the next enter takes the count from 1 to 2.
    pad.OnTriggerExit(*body);
    pad.OnTriggerEnter(*body);
    EXPECT_EQ(runner->jumps, 2);
}

}  // namespace
