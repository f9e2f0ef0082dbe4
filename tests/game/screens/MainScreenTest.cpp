// The main screen asks for the banner (when ads are on) and hands over to the
// play screen at once, from start-up and from back navigation alike.

#include <gtest/gtest.h>

#include <vector>

#include "tests/game/screens/ScreenFixture.h"

namespace screentest {
namespace {

using ovorun::MainScreen;
using ovorun::PlayScreen;
using ovorun::UI_PANEL;

class MainScreenTest : public InterfaceTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        InterfaceTest::SetUp();
        ads.enabled = GetParam();
        engine::GameObject::Create("GameManager").AddComponent<ovorun::GameManager>();
        ovorun::GameManager::Instance();
        gui = &MakeInterface();
        Frame();
    }

    std::vector<UI_PANEL> Stack() const {
        std::vector<UI_PANEL> ids;
        for (const auto& panel : gui->ScreenStack) ids.push_back(panel ? panel->GetID() : UI_PANEL::NONE);
        return ids;
    }
    std::vector<int> Banners(int shows) const {
        return GetParam() ? std::vector<int>(shows, 1) : std::vector<int>{};
    }

    ovorun::GUIManager* gui = nullptr;
};

TEST_P(MainScreenTest, ShowingItHandsOverToThePlayScreenAtOnce) {
    ASSERT_NE(MainScreen::Show(), nullptr);
    EXPECT_EQ(ads.banners, Banners(1));
    // The main screen stays below in the stack, closed; its Instance is gone with it.
    EXPECT_EQ(Stack(), (std::vector<UI_PANEL>{UI_PANEL::MainScreen, UI_PANEL::PlayScreen}));
    EXPECT_EQ(gui->GetCurrentScreen(), PlayScreen::Instance.get());
    EXPECT_EQ(MainScreen::Instance.get(), nullptr);
    EXPECT_FALSE(gui->GetPanel(UI_PANEL::MainScreen)->gameObject().activeSelf());
    Frame();
    EXPECT_TRUE(OnScreen("tapToPlay"));
}

TEST_P(MainScreenTest, GoingBackFromThePlayScreenRunsTheHandOverAgain) {
    MainScreen::Show();
    Frame();
    gui->GoBackLastScreen();
    Frame();
    EXPECT_EQ(ads.banners, Banners(2));
    EXPECT_EQ(gui->GetCurrentScreen(), PlayScreen::Instance.get());
    ASSERT_NE(PlayScreen::Instance.get(), nullptr);
    EXPECT_TRUE(PlayScreen::Instance->gameObject().activeSelf());
    EXPECT_TRUE(OnScreen("tapToPlay"));
}

INSTANTIATE_TEST_SUITE_P(MainScreen, MainScreenTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "AdsOn" : "AdsOff";
                         });

}  // namespace
}  // namespace screentest
