// The play screen in the game as it starts: the start scene, the gameplay
// scene loaded behind it and the main screen handing over. A press on the
// tap-to-play area starts the run without steering it, a drag on the road
// steers, and a won run's claim leads through the power summary to the next
// level.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/object/FindObjects.h"
#include "engine/object/SceneManager.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Slider.h"
#include "game/content/Scenes.h"
#include "game/flow/SceneIndex.h"
#include "game/player/PlayerController.h"
#include "tests/game/screens/ScreenFixture.h"

namespace screentest {
namespace {

using ovorun::GameController;
using ovorun::PlayScreen;

class PlayScreenRunTest : public InterfaceTest {
protected:
    void SetUp() override {
        InterfaceTest::SetUp();
        ASSERT_TRUE(StartTheRealGame());
    }

    template <typename Pred>
    bool FramesUntil(Pred done, int frames) {
        for (int f = 0; f < frames && !done(); ++f) Frame();
        return done();
    }
    bool FramesUntilState(GameState state, int frames) {
        return FramesUntil([state] { return GameController::CurrentState == state; }, frames);
    }
    static PlayScreen& screen() { return *PlayScreen::Instance; }
    static ovorun::PlayerController& Runner() {
        return *engine::FindObjectOfType<ovorun::PlayerController>();
    }
    // The runner's offset across the road (the road runs along +Z at the start).
    static float Lane() { return Runner().transform().position().x; }
};

TEST_F(PlayScreenRunTest, APressOnTapToPlayStartsTheRunAndDoesNotSteer) {
    EXPECT_EQ(TextOf("levelText"), "Level 1");
    EXPECT_EQ(TextOf("recommendPower"), "Recommend power: " + std::to_string(Runner().recommendPower));
    const float lane = Lane();

    ASSERT_TRUE(Press("tapToPlay", 8.0f));  // 8 pixels of wobble would steer 0.4 if the road saw them
    EXPECT_EQ(GameController::CurrentState, GameState::Play);
    Frames(30);
    EXPECT_FLOAT_EQ(LargestSteer(), 0.0f);
    EXPECT_NEAR(Lane(), lane, 1e-4f);
    EXPECT_FALSE(OnScreen("tapToPlay"));
    EXPECT_GT(screen().run.processSlider->value(), 0.0f);

    // A finger on the open road is the runner's: 40 pixels of drag in one frame steer by 40 × 0.05.
    const engine::Vector2 road{360.0f, 640.0f};
    ASSERT_EQ(engine::UIModule::Current()->ElementAt(road), nullptr);
    engine::Input& input = *engine::Input::Current();
    input.PointerDown(kFinger, road);
    Frame();
    input.PointerMove(kFinger, road + engine::Vector2(40.0f, 0.0f));
    Frame();
    EXPECT_FLOAT_EQ(axis.back(), 40.0f * PlayScreen::kDragSensitivity);
    input.PointerUp(kFinger, road + engine::Vector2(40.0f, 0.0f));
    Frames(10);
    EXPECT_NE(Lane(), lane);
}

TEST_F(PlayScreenRunTest, TheIslandButtonOpensTheEggIslandAndBackLeadsHome) {
    ASSERT_TRUE(Press("goToIslandBtn"));
    EXPECT_EQ(GameController::CurrentState, GameState::ViewEgg);
    EXPECT_FALSE(OnScreen("tapToPlay"));
    ASSERT_TRUE(FramesUntil([] { return OnScreen("exitViewEgg"); }, 10));
    ASSERT_TRUE(Press("exitViewEgg"));
    EXPECT_EQ(GameController::CurrentState, GameState::PrePlay);
    EXPECT_TRUE(OnScreen("tapToPlay"));
}

TEST_F(PlayScreenRunTest, AClaimedWinLeadsThroughTheSummaryToTheNextLevel) {
    const ovorun::PlayerController* before = &Runner();
    GameController::Instance()->TransitionState(GameState::Win);
    ASSERT_TRUE(FramesUntil([] { return OnScreen("ClaimBtn"); }, 120));
    ASSERT_TRUE(Press("ClaimBtn"));
    EXPECT_FALSE(Press("ClaimBtn"));  // once is the run's result
    ASSERT_TRUE(FramesUntilState(GameState::Transition, 180));
    // The camera director shows the summary once its last view has settled.
    EXPECT_FALSE(OnScreen("startGameBtn"));
    ASSERT_TRUE(FramesUntil([] { return OnScreen("startGameBtn"); }, 240));
    ASSERT_TRUE(Press("startGameBtn"));
    ASSERT_TRUE(FramesUntil(
        [before] {
            return GameController::CurrentState == GameState::PrePlay &&
                   engine::FindObjectOfType<ovorun::PlayerController>() != before;
        },
        300));
    Frames(2);
    EXPECT_TRUE(OnScreen("tapToPlay"));
    EXPECT_FALSE(screen().power.showPowerLayer->activeSelf());
    EXPECT_EQ(screen().player.get(), &Runner());
    EXPECT_EQ(TextOf("recommendPower"), "Recommend power: " + std::to_string(Runner().recommendPower));
}

}  // namespace
}  // namespace screentest
