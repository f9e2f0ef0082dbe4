/*
 * Posts state changes to a LevelManager and checks that a win raises the user's level by one and
 * saves it before the post returns, while the level stops at the largest int.
 */
#include "game/flow/LevelManager.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/store/KeyValueStore.h"
#include "game/core/Database.h"
#include "tests/game/flow/FlowFixture.h"

using namespace ovorun;

namespace {

using LevelManagerTest = flowtest::FlowTest;

TEST_F(LevelManagerTest, EveryWinRaisesTheLevelAndSavesItAtOnce) {
    Make<LevelManager>("LevelManager");
    gm->Data.User.Level = 4;
    Post(GameEvent::TransitionState, EventParam(GameState::GameOver));
    Post(GameEvent::TransitionState, EventParam(GameState::Play));
    EXPECT_EQ(gm->Data.User.Level, 4);

    Post(GameEvent::TransitionState, EventParam(GameState::Win));
    EXPECT_EQ(gm->Data.User.Level, 5);
    // Reads from the store and not from gm, so a raise kept only in memory would fail.
    EXPECT_EQ(Database::Load(*world.engine().store())->User.Level, 5);
    Post(GameEvent::TransitionState, EventParam(GameState::Win));
    EXPECT_EQ(Database::Load(*world.engine().store())->User.Level, 6);
}

TEST_F(LevelManagerTest, TheLevelStopsAtTheLargestCountInsteadOfWrapping) {
    Make<LevelManager>("LevelManager");
    gm->Data.User.Level = std::numeric_limits<int>::max() - 1;
    // From one below the maximum, the first win reaches it and the second must leave it there.
    for (int win = 0; win < 2; ++win) Post(GameEvent::TransitionState, EventParam(GameState::Win));
    EXPECT_EQ(gm->Data.User.Level, std::numeric_limits<int>::max());
}

}  // namespace
