// The app's start, headless, through the loader: the start scene's game
// manager loads the gameplay scene behind the overlay, waits for the first
// app-open ad as long as the rules say, and shows the main screen, which hands
// over to the play screen, where a tap starts the run.

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "engine/camera/CameraModule.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/SceneManager.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/UIModule.h"
#include "game/content/Scenes.h"
#include "game/core/CoreServices.h"
#include "game/core/GameState.h"
#include "game/flow/GameController.h"
#include "game/flow/LoadingManager.h"
#include "game/flow/SceneIndex.h"
#include "game/meta/PopupRate.h"
#include "game/ui/GUIManager.h"
#include "game/ui/UILoading.h"
#include "game/ui/UIPanel.h"
#include "tests/support/TestWorld.h"

using namespace ovorun;

namespace {

struct AdSwitch : RemoteAdsSwitch {
    bool enabled = true;
    bool AdsEnabled() const override { return enabled; }
};

class LoadingStartupTest : public ::testing::Test {
protected:
    // The modules and the ad switch are put in place before any scene is loaded, so the start
    // scene's objects find them from their first frame. Scenes are only registered here; Start
    // loads the first one.
    void SetUp() override {
        engine::Engine& e = world.engine();
        e.AddModule(std::make_unique<engine::PhysicsWorld>());
        engine::Input::Install(e);
        engine::UIModule::Install(e);
        engine::CameraModule::Install(e);
        e.Provide<RemoteAdsSwitch>(&ads);
        RegisterScenes(e.scenes());
    }
    // Kept apart from SetUp so that a test can set the ad switch or provide an ad service first.
    // The frame lets the requested load take effect.
    void Start() {
        world.engine().scenes().LoadScene(static_cast<int>(SCENE_INDEX::Splash));
        world.Frames(1);
    }
    int ActiveScene() { return world.engine().scenes().GetActiveScene().buildIndex(); }
    UILoading* Overlay() { return GUIManager::Instance()->LoadingUI.get(); }
    // A finger on the element as the player sees it; the overlay must not catch it.
    void Tap(std::string_view name) {
        // Runs a frame first, so that the items and the draw list read below match the current
        // screen.
        world.Frames(1);
        const engine::UIModule& ui = *engine::UIModule::Current();
        const engine::UIItem* item = ui.FindItem(name);
        // A failed ASSERT in this helper returns from Tap only; the calling test goes on.
        ASSERT_NE(item, nullptr) << name;
        const engine::Vector2 centre = 0.5f * (item->min + item->max);
        // Items and touches measure y from opposite edges of the screen, so y is flipped: on a
        // screen 1000 high, a centre at 800 is touched at 200.
        const engine::Vector2 at{centre.x, static_cast<float>(ui.drawList().screenHeight) - centre.y};
        const engine::GameObject* hit = ui.ElementAt(at);
        ASSERT_NE(hit, nullptr) << name;
        EXPECT_FALSE(hit->transform().IsChildOf(Overlay()->transform())) << hit->name();
        // Press and release fall in separate frames, so the UI sees the finger go down and then
        // up; two more frames let the effects of the tap run.
        engine::Input::Current()->PointerDown(1, at);
        world.Frames(1);
        engine::Input::Current()->PointerUp(1, at);
        world.Frames(2);
    }

    testsupport::TestWorld world;
    AdSwitch ads;
};

TEST_F(LoadingStartupTest, TheStartSceneWaitsForTheAppOpenAdThenShowsTheGameplaySceneAndThePlayScreen) {
    // The service exists but its ad never shows, which makes the loader wait out its full time.
    struct NeverShown : AppOpenAdsState {
        bool FirstAdShown() const override { return false; }
    } appOpen;
    world.engine().Provide<AppOpenAdsState>(&appOpen);
    Start();
    ASSERT_EQ(ActiveScene(), static_cast<int>(SCENE_INDEX::Splash));
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_TRUE(Overlay()->isShown());

    world.RunFor(5.5f);
    EXPECT_EQ(ActiveScene(), static_cast<int>(SCENE_INDEX::Splash))
        << "still waiting for the first app-open ad";
    EXPECT_TRUE(Overlay()->isShown());

    // Brings the total to about 7 s, enough for the six-second limit together with the start delay
    // and the hiding of the overlay.
    world.RunFor(1.5f);
    EXPECT_EQ(ActiveScene(), static_cast<int>(SCENE_INDEX::Gameplay));
    EXPECT_FALSE(Overlay()->isShown());
    const UIPanel* screen = GUIManager::Instance()->GetCurrentScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetID(), UI_PANEL::PlayScreen) << "the main screen hands over at once";
    EXPECT_EQ(GameController::CurrentState, GameState::PrePlay);
    EXPECT_EQ(world.Errors(), 0);

    // Goes through the UI's own hit test, so it also fails if the overlay still lies over the
    // button.
    Tap("tapToPlay");
    EXPECT_EQ(GameController::CurrentState, GameState::Play) << "the player can start the run";
    // appOpen is local to this test and the world outlives it, so the pointer is withdrawn before
    // the body ends.
    world.engine().Provide<AppOpenAdsState>(nullptr);
}

TEST_F(LoadingStartupTest, WithAdsDisabledTheGameplaySceneComesUpAtOnce) {
    // Has to come before Start, whose frame already sets the start scene's load going.
    ads.enabled = false;
    Start();
    // With no ad to wait for, half a second must cover the start delay, the load and the hiding of
    // the overlay.
    world.RunFor(0.5f);
    EXPECT_EQ(ActiveScene(), static_cast<int>(SCENE_INDEX::Gameplay));
    EXPECT_FALSE(Overlay()->isShown());
    ASSERT_NE(GUIManager::Instance()->GetCurrentScreen(), nullptr);
    EXPECT_EQ(GUIManager::Instance()->GetCurrentScreen()->GetID(), UI_PANEL::PlayScreen);
    EXPECT_EQ(world.Errors(), 0);
}

TEST_F(LoadingStartupTest, TheGameFlowsRatePromptOpensTheRatingPopup) {
    ads.enabled = false;
    Start();
    world.RunFor(0.5f);
    // Fetched from the engine by its interface, so the test covers the link from the service to
    // the popup and not just the popup.
    RatePrompt* prompt = world.engine().Service<RatePrompt>();
    ASSERT_NE(prompt, nullptr) << "provided by the start scene";
    prompt->Show();
    world.Frames(2);
    // Two null pointers would compare equal in the next check, so the popup is first shown to
    // exist.
    EXPECT_TRUE(PopupRate::Instance);
    EXPECT_EQ(GUIManager::Instance()->GetTopPopup(), PopupRate::Instance.get());
}

}  // namespace
