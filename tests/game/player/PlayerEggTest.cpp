// The egg breaking at the end of the road: the beater's two knocks, the start
// of the evolve phase, the burst of the other pieces and the shell going away.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "tests/game/player/PlayerFixture.h"

using namespace ovorun;
using playertest::PlayerTest;

namespace {

// Length of one test frame in seconds. It turns time limits into frame counts and is the tolerance
// for event times, which can fall up to a frame late.
constexpr float kFrame = 1.0f / 60.0f;

class PlayerEggTest : public PlayerTest {
protected:
    // The shell as the endpoint leaves it: shown, with its first `pieces` pieces.
    void KeepPieces(int pieces) {
        engine::Transform& shell = player->brokenEgg->transform();
        // Counts down so that the lower indices stay valid whether or not a destroyed child leaves
        // the list at once. The frame below lets the removal finish before the count is checked.
        for (int i = shell.childCount() - 1; i >= pieces; --i)
            engine::Destroy(shell.GetChild(i).gameObject());
        player->brokenEgg->SetActive(true);
        world.Frames(1);
        ASSERT_EQ(shell.childCount(), pieces);
    }
    // Null until a knock or the burst has given the piece a body, which is how the tests tell
    // touched pieces from untouched ones. The piece itself must exist.
    engine::Rigidbody* Body(int piece) {
        return player->brokenEgg->transform().GetChild(piece).gameObject().GetComponent<engine::Rigidbody>();
    }
    // Runs frames until `id` has been posted (at most `seconds`).
    void RunUntil(GameEvent id, float seconds) {
        // Stops in the very frame of the post, so the caller sees the state of that moment. A
        // limit of 0.1 s allows about six frames.
        for (int frames = 0; log->Count(id) == 0 && frames * kFrame < seconds; ++frames) world.Frames(1);
        ASSERT_EQ(log->Count(id), 1);
    }
    float PostedAt(GameEvent id) const { return log->Last(id)->time; }
};

// Counted from EggBeater, the knocks fall at 0 and 0.3 s, the evolve phase at 0.9 s and the hiding
// of the shell at 0.9 + 1.25 = 2.15 s.
TEST_F(PlayerEggTest, TwoKnocksThenTheEvolvePhaseAndTheShellGoesAway) {
    KeepPieces(2);
    Post(GameEvent::EggBeater);
    EXPECT_EQ(log->Count(GameEvent::EggTap), 1);
    ASSERT_NE(Body(0), nullptr);
    EXPECT_EQ(Body(1), nullptr) << "the second knock comes 0.3 s later";

    world.RunFor(0.85f);
    EXPECT_EQ(log->Count(GameEvent::FinishBreakEgg), 0);
    EXPECT_EQ(log->Count(GameEvent::EggTap), 2);
    RunUntil(GameEvent::FinishBreakEgg, 0.1f);
    EXPECT_NEAR(PostedAt(GameEvent::FinishBreakEgg) - PostedAt(GameEvent::EggBeater), 0.9f, kFrame);
    EXPECT_EQ(GameController::CurrentState, GameState::Evolve);

    for (int piece : {0, 1}) {
        SCOPED_TRACE(piece);
        const engine::Rigidbody& body = *Body(piece);
        EXPECT_FALSE(body.isKinematic());
        EXPECT_TRUE(body.useGravity());
        EXPECT_LE(std::abs(body.velocity().x), 20.0f);
        EXPECT_LE(std::abs(body.velocity().z), 20.0f);
    }

    world.RunFor(1.2f);
    EXPECT_TRUE(player->brokenEgg->activeSelf());
    world.RunFor(0.1f);
    EXPECT_FALSE(player->brokenEgg->activeSelf()) << "1.25 s after the evolve phase began";
    EXPECT_EQ(log->Count(GameEvent::EggTap), 2);
}

// Piece 2 bursts in the frame that posts FinishBreakEgg and piece 3 in the next, so the taps go
// from two knocks to three and then four.
TEST_F(PlayerEggTest, TheLaterPiecesBurstAwayOnePerFrame) {
    KeepPieces(4);
    Post(GameEvent::EggBeater);
    RunUntil(GameEvent::FinishBreakEgg, 1.0f);
    ASSERT_NE(Body(2), nullptr);
    EXPECT_EQ(Body(3), nullptr);
    EXPECT_EQ(log->Count(GameEvent::EggTap), 3);

    world.Frames(1);
    ASSERT_NE(Body(3), nullptr);
    EXPECT_EQ(log->Count(GameEvent::EggTap), 4);
    for (int piece : {2, 3}) {
        SCOPED_TRACE(piece);
        const engine::Vector3 v = Body(piece)->velocity();
        EXPECT_LE(std::abs(v.x), 50.0f);
        EXPECT_GE(v.z, -25.0f);
        EXPECT_LE(v.z, 50.0f);
    }
}

TEST_F(PlayerEggTest, AShellMissingPiecesStillBreaksOnTime) {
    KeepPieces(1);
    Post(GameEvent::EggBeater);
    RunUntil(GameEvent::FinishBreakEgg, 1.0f);
    EXPECT_NEAR(PostedAt(GameEvent::FinishBreakEgg) - PostedAt(GameEvent::EggBeater), 0.9f, kFrame);
    EXPECT_NE(Body(0), nullptr);
    EXPECT_EQ(world.logs().Count(engine::LogLevel::Warning, "fewer than two pieces"), 1);
    EXPECT_EQ(world.Errors(), 0);
}

}  // namespace
