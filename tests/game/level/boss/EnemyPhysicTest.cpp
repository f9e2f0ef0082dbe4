/*
 * Checks what happens when the kicked boss body touches a bonus block: the block's number is
 * posted, the body freezes and its wrapper dips and rises. Collisions are not simulated; the tests
 * hand a labelled trigger collider straight to OnTriggerEnter. The isWin flag links the calls,
 * since once it is set further blocks are ignored.
 */
#include "game/level/boss/EnemyPhysic.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TextMesh.h"
#include "tests/game/player/PlayerFixture.h"

namespace bosstest {
namespace {

using ovorun::EnemyPhysic;
using playertest::GameEvent;

// The kicked body (with its wrapper) and bonus blocks whose label is a child of the block.
class EnemyPhysicTest : public playertest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        engine::GameObject& wrap = engine::GameObject::Create("BossWrapper");
        wrap.transform().SetLocalPosition({0.0f, 10.0f, 0.0f});
        engine::GameObject& body = engine::GameObject::Create("BossBody", &wrap.transform());
        physic = &body.AddComponent<EnemyPhysic>();
        // The body and wrapper are wired before the first frame, so they are in place when the
        // component starts.
        physic->rigid = &body.AddComponent<engine::Rigidbody>();
        physic->wrapper = &wrap.transform();
        world.Frames(1);
        // A moving body makes the later check for zero velocity meaningful.
        physic->rigid->SetVelocity({3.0f, -4.0f, 0.0f});
    }
    void TearDown() override { EXPECT_EQ(world.Errors(), 0); }

    engine::Collider& Block(const std::string& label, const std::string& tag = "Bonus") {
        engine::GameObject& block = engine::GameObject::Create("Block" + label);
        block.SetTag(tag);
        engine::BoxCollider& box = block.AddComponent<engine::BoxCollider>();
        box.SetIsTrigger(true);
        engine::GameObject::Create("Label", &block.transform()).AddComponent<engine::TextMesh>(label);
        return box;
    }

    EnemyPhysic* physic = nullptr;
};

TEST_F(EnemyPhysicTest, LandingPostsTheBlocksNumberOnceOr200) {
    // Spaces around a number are accepted, so " 1000 " gives 1000. Text that is not wholly a
    // number, or is empty, falls back to 200: "12a" does not count as 12.
    for (const auto& [label, bonus] : std::vector<std::pair<std::string, int>>{
             {"75", 75}, {" 1000 ", 1000}, {"x2", 200}, {"12a", 200}, {"", 200}}) {
        SCOPED_TRACE(label);
        // The same body lands again in each case, so the flag left by the previous landing has to
        // be cleared first.
        physic->isWin = false;
        log->posted.clear();
        physic->OnTriggerEnter(Block(label));
        physic->OnTriggerEnter(Block("5"));  // a second block the body rolls onto
        ASSERT_EQ(log->Count(GameEvent::GetBonus), 1);
        const ovorun::IntTransform posted = log->Last(GameEvent::GetBonus)->param.AsIntTransform();
        EXPECT_EQ(posted.first, bonus);
        // The payload carries the body's transform, not the block's.
        EXPECT_EQ(posted.second.get(), &physic->transform());
    }
}

TEST_F(EnemyPhysicTest, OnlyABonusBlockStopsTheBodyAndDipsTheWrapper) {
    // The label is a valid number, so the tag alone is what rules this block out.
    physic->OnTriggerEnter(Block("50", "Untagged"));
    EXPECT_FALSE(physic->isWin);
    EXPECT_EQ(log->Count(GameEvent::GetBonus), 0);

    physic->OnTriggerEnter(Block("50"));
    EXPECT_TRUE(physic->isWin);
    EXPECT_TRUE(physic->rigid->isKinematic());
    EXPECT_FALSE(physic->rigid->useGravity());
    EXPECT_EQ(physic->rigid->velocity(), engine::Vector3(0.0f));

    world.RunFor(1.05f);
    // The wrapper starts at 10, drops to -5 within the first second and ends the next at 14, which
    // is 4 above where it began. The extra 0.05 s lets the first move finish.
    EXPECT_NEAR(physic->wrapper->localPosition().y, -5.0f, 0.01f);
    world.RunFor(1.0f);
    EXPECT_NEAR(physic->wrapper->localPosition().y, 14.0f, 0.01f);
}

}  // namespace
}  // namespace bosstest
