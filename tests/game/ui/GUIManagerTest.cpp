/*
 * Exercises the panel manager with small test panels: the layer an id belongs to, the screen
 * stack, the list of open popups, the popup queue, dismiss timers, templates, scene loads and
 * visibility events. The tests open panels with the fixture's Show, which gets the panel from the
 * manager and runs its appear sequence, and then compare the manager's lists as ids. Screens
 * replace one another and keep their place in the stack when closed, while popups pile up and
 * leave their list when dismissed. Dismissing the last open popup also lets the next queued action
 * run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Delegate.h"
#include "game/core/EventGlobalManager.h"
#include "game/ui/GameHelper.h"
#include "game/ui/UILoading.h"
#include "tests/game/ui/PanelFixture.h"

using namespace uitest;
using ovorun::GameHelper;
using ovorun::PANEL_TYPE;
using V = std::vector<UI_PANEL>;

TEST(GameHelperTest, EveryPanelIdGetsTheLayerItsNameGives) {
    // Indexed by the enumerator's numeric value, from 0 to 22. An id inserted in the middle shifts
    // the entries after it, and one added past the end is not checked until the table grows.
    const PANEL_TYPE expected[] = {
        PANEL_TYPE::NONE,   PANEL_TYPE::SCREEN, PANEL_TYPE::POPUP,  PANEL_TYPE::POPUP, PANEL_TYPE::POPUP,
        PANEL_TYPE::SCREEN, PANEL_TYPE::SCREEN, PANEL_TYPE::SCREEN, PANEL_TYPE::POPUP, PANEL_TYPE::POPUP,
        PANEL_TYPE::POPUP,  PANEL_TYPE::SCREEN, PANEL_TYPE::POPUP,  PANEL_TYPE::POPUP, PANEL_TYPE::POPUP,
        PANEL_TYPE::POPUP,  PANEL_TYPE::POPUP,  PANEL_TYPE::SCREEN, PANEL_TYPE::POPUP, PANEL_TYPE::POPUP,
        PANEL_TYPE::POPUP,  PANEL_TYPE::POPUP,  PANEL_TYPE::NONE,
    };
    for (int i = 0; i < static_cast<int>(std::size(expected)); ++i) {
        const auto id = static_cast<UI_PANEL>(i);
        EXPECT_EQ(GameHelper::GetPanelType(id), expected[i]) << ovorun::ToString(id);
    }
    // The layer is worked out from the name's text, so ToString has to give the enumerator's exact
    // spelling.
    EXPECT_EQ(ovorun::ToString(UI_PANEL::PopupPopupUnlockProgess), "PopupPopupUnlockProgess");
    // "Screen" is tested before "Popup", and "Noti" last.
    EXPECT_EQ(GameHelper::GetPanelType("PopupScreen"), PANEL_TYPE::SCREEN);
    EXPECT_EQ(GameHelper::GetPanelType("NotiPopup"), PANEL_TYPE::POPUP);
    // This name holds neither "Screen" nor "Popup", so the last test decides.
    EXPECT_EQ(GameHelper::GetPanelType("NotiCoins"), PANEL_TYPE::NOTIFICATION);
}

TEST_F(GUIManagerTest, ShowingAScreenOverAnotherClosesItAndGoingBackReopensIt) {
    TestPanel* play = Show(UI_PANEL::PlayScreen);
    TestPanel* treasure = Show(UI_PANEL::ScreenTreasure);

    // The first screen is closed but not dropped: its entry stays under the new one, which is what
    // going back relies on.
    EXPECT_FALSE(play->shown());
    EXPECT_EQ(play->unregisters, 1);
    EXPECT_TRUE(treasure->shown());
    EXPECT_EQ(Ids(gui->ScreenStack), (V{UI_PANEL::PlayScreen, UI_PANEL::ScreenTreasure}));
    EXPECT_EQ(gui->GetCurrentScreen(), treasure);

    gui->GoBackLastScreen();
    EXPECT_FALSE(treasure->shown());
    EXPECT_TRUE(play->shown());
    EXPECT_EQ(play->registers, 2) << "re-opened with the appear sequence";
    EXPECT_EQ(Ids(gui->ScreenStack), (V{UI_PANEL::PlayScreen}));
    // The hook is for reaching the main screen; another screen is reopened by the manager
    // directly.
    EXPECT_EQ(mainScreenShows, 0);
}

TEST_F(GUIManagerTest, GoingBackToTheMainScreenOrFromTheLastScreenShowsTheMainScreenThroughTheHook) {
    // In the first case nothing is left under PlayScreen, so the main screen is the fallback; in
    // the second it is the next entry down. Both must end with MainScreen in the stack once, not
    // twice.
    const struct {
        V shown;
        V stackAfter;
    } cases[] = {
        {{UI_PANEL::PlayScreen}, {UI_PANEL::MainScreen}},
        {{UI_PANEL::MainScreen, UI_PANEL::PlayScreen}, {UI_PANEL::MainScreen}},
    };
    for (const auto& c : cases) {
        // The cases share one manager, so the stack and the counter start afresh, while panels
        // created by the first case are reused.
        gui->ScreenStack.clear();
        mainScreenShows = 0;
        // This calls the fixture's Show and not the hook, so opening MainScreen here does not add
        // to mainScreenShows.
        for (UI_PANEL id : c.shown) Show(id);
        gui->GoBackLastScreen();
        EXPECT_EQ(mainScreenShows, 1);
        EXPECT_EQ(Ids(gui->ScreenStack), c.stackAfter);
        EXPECT_TRUE(Panel(UI_PANEL::MainScreen)->shown());
        EXPECT_FALSE(Panel(UI_PANEL::PlayScreen)->shown());
    }
}

TEST_F(GUIManagerTest, WithoutTheHookGoingBackShowsTheBareMainScreenAndSaysSo) {
    // With no callable to run, the manager shows the panel itself and logs one error naming the
    // missing hook.
    gui->ShowMainScreen = nullptr;
    Show(UI_PANEL::PlayScreen);
    gui->GoBackLastScreen();
    EXPECT_TRUE(Panel(UI_PANEL::MainScreen)->shown());
    EXPECT_EQ(world.logs().Count(engine::LogLevel::Error, "ShowMainScreen"), 1);
}

TEST_F(GUIManagerTest, ShowingAStackedScreenMovesItToTheTopKeepingTheOthersInOrder) {
    Show(UI_PANEL::PlayScreen);
    Show(UI_PANEL::ScreenTreasure);
    Show(UI_PANEL::VictoryScreen);
    // The stack was PlayScreen, ScreenTreasure, VictoryScreen. PlayScreen moves from the bottom to
    // the top instead of being entered a second time.
    TestPanel* play = Show(UI_PANEL::PlayScreen);

    EXPECT_EQ(Ids(gui->ScreenStack),
              (V{UI_PANEL::ScreenTreasure, UI_PANEL::VictoryScreen, UI_PANEL::PlayScreen}));
    EXPECT_TRUE(play->shown());
    EXPECT_FALSE(Panel(UI_PANEL::VictoryScreen)->shown());
    // Four shows made three panels, because the second show of PlayScreen reused its instance.
    EXPECT_EQ(gui->initiedPanels.size(), 3u);
}

TEST_F(GUIManagerTest, ShowingAnOpenPopupAgainPutsItLastAndInFront) {
    TestPanel* setting = Show(UI_PANEL::PopupSetting);
    TestPanel* rate = Show(UI_PANEL::PopupRate);
    EXPECT_EQ(gui->GetTopPopup(), rate);

    Show(UI_PANEL::PopupSetting);
    EXPECT_EQ(Ids(gui->showingPopups), (V{UI_PANEL::PopupRate, UI_PANEL::PopupSetting}));
    EXPECT_EQ(gui->GetTopPopup(), setting);
    // A later sibling is drawn in front, so the hierarchy has to change along with the list: the
    // setting popup goes from index 0 to 1.
    EXPECT_EQ(setting->transform().GetSiblingIndex(), 1);
    EXPECT_EQ(rate->transform().GetSiblingIndex(), 0);
    EXPECT_TRUE(rate->shown()) << "popups stack; they do not close each other";
}

TEST_F(GUIManagerTest, ClosingAndDismissingRemoveOnlyPopupsFromTheOpenList) {
    Show(UI_PANEL::PlayScreen);
    TestPanel* setting = Show(UI_PANEL::PopupSetting);
    TestPanel* rate = Show(UI_PANEL::PopupRate);

    rate->Close(false);
    EXPECT_FALSE(rate->shown());
    EXPECT_EQ(Ids(gui->showingPopups), (V{UI_PANEL::PopupSetting, UI_PANEL::PopupRate}))
        << "Close(false) hides without dismissing";
    // The hidden rate popup is still last in the list, so it is the one removed here, not the
    // visible setting popup.
    gui->DismissTopPopup();
    EXPECT_EQ(Ids(gui->showingPopups), (V{UI_PANEL::PopupSetting}));
    gui->DismissPanelByID(UI_PANEL::PopupSetting);
    EXPECT_FALSE(setting->shown());
    EXPECT_TRUE(gui->showingPopups.empty());
    EXPECT_EQ(Ids(gui->ScreenStack), (V{UI_PANEL::PlayScreen}));

    // No popup is listed any more, so this acts on the screen alone: it is hidden, but its stack
    // entry stays.
    gui->ClearGUI();
    EXPECT_FALSE(Panel(UI_PANEL::PlayScreen)->shown());
    EXPECT_EQ(Ids(gui->ScreenStack), (V{UI_PANEL::PlayScreen})) << "a screen keeps its place when closed";
}

TEST_F(GUIManagerTest, TheQueueRunsItsHeadOnlyWhileNoPopupIsOpen) {
    std::vector<std::string> ran;
    // The queued action opens the popup itself; the manager just decides when to call it. The
    // captures are references to locals, which is fine as long as the action runs before the test
    // returns.
    gui->AddPopupQueue([&] {
        ran.push_back("first");
        Show(UI_PANEL::PopupRate);
    });
    EXPECT_EQ(ran, (std::vector<std::string>{"first"})) << "no popup open: runs at once";

    gui->AddPopupQueue([&] {
        ran.push_back("second");
        Show(UI_PANEL::PopupWarning);
    });
    // The rate popup opened by the first action is still listed, so the second action waits in the
    // queue.
    EXPECT_EQ(ran.size(), 1u);
    EXPECT_EQ(gui->QueuePopup.size(), 1u);

    // Close without an argument also dismisses, unlike Close(false). Emptying the popup list is
    // what runs the second action, inside this call.
    Panel(UI_PANEL::PopupRate)->Close();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(gui->QueuePopup.empty());

    // An empty head blocks the queue: it is left as it is.
    Panel(UI_PANEL::PopupWarning)->Close();
    gui->QueuePopup.push_back(nullptr);
    // No popup is open, yet the new action waits behind the empty entry: the queue holds 2 and ran
    // stays at 2.
    gui->AddPopupQueue([&] { ran.push_back("third"); });
    EXPECT_EQ(gui->QueuePopup.size(), 2u);
    EXPECT_EQ(ran.size(), 2u);
}

TEST_F(GUIManagerTest, APopupWithADismissTimerClosesItselfAndShowingItAgainRestartsTheTimer) {
    TestPanel* popup = Show(UI_PANEL::PopupWarning, 1.0f);
    world.RunFor(0.5f);
    EXPECT_TRUE(popup->shown());
    // The first timer would end at 1.0 s; this show moves the end to 1.5 s. The popup is therefore
    // still up at 1.4 s and gone at 1.6 s.
    Show(UI_PANEL::PopupWarning, 1.0f);
    world.RunFor(0.9f);
    EXPECT_TRUE(popup->shown()) << "1.4 s after the first show, 0.9 s after the second";
    world.RunFor(0.2f);
    EXPECT_FALSE(popup->shown());
    EXPECT_TRUE(gui->showingPopups.empty()) << "the timer closes with dismiss";
}

TEST_F(GUIManagerTest, TheLastTemplateOfAnIdWins) {
    gui->Prefabs.Instances.push_back(MakeTemplate(UI_PANEL::PopupGift, {}, "early"));
    gui->Prefabs.Instances.push_back(MakeTemplate(UI_PANEL::PopupGift, {}, "late"));
    ASSERT_NE(gui->GetPrefab(UI_PANEL::PopupGift), nullptr);
    // Comparing addresses shows that GetPrefab returns the list's own entry and not a copy.
    EXPECT_EQ(gui->GetPrefab(UI_PANEL::PopupGift), &gui->Prefabs.Instances.back());
    EXPECT_EQ(Show(UI_PANEL::PopupGift)->variant, "late");
    // The fixture adds no template for PopupShop, so the lookup gives null.
    EXPECT_EQ(gui->GetPrefab(UI_PANEL::PopupShop), nullptr);
}

TEST_F(GUIManagerTest, APanelThatCannotBeShownLogsOneErrorNamingItAndGivesNull) {
    const struct {
        UI_PANEL id;
        const char* why;
    } cases[] = {
        {UI_PANEL::NONE, "layer NONE"},
        {UI_PANEL::Pv_Place_Holder, "layer NONE"},
        {UI_PANEL::PopupShop, "no template"},
    };
    // The first two ids have no template either, yet their error names the layer, so the layer is
    // checked before the template. Clearing the log lets each row count its own error.
    for (const auto& c : cases) {
        world.logs().Clear();
        EXPECT_EQ(gui->NewPanel(c.id), nullptr);
        EXPECT_EQ(world.Errors(), 1) << ovorun::ToString(c.id);
        EXPECT_EQ(world.logs().Count(engine::LogLevel::Error, ovorun::ToString(c.id)), 1);
        EXPECT_EQ(world.logs().Count(engine::LogLevel::Error, c.why), 1);
    }
    EXPECT_TRUE(gui->ScreenStack.empty());
    EXPECT_TRUE(gui->showingPopups.empty());
    // A refused request leaves no half-made panel behind to be found later.
    EXPECT_EQ(gui->GetPanel(UI_PANEL::PopupShop), nullptr);
}

TEST_F(GUIManagerTest, EveryPanelIsCreatedOnceUnderItsLayer) {
    TestPanel* play = Show(UI_PANEL::PlayScreen);
    TestPanel* setting = Show(UI_PANEL::PopupSetting);
    EXPECT_EQ(play->transform().parent(), &gui->LayerScreen->transform());
    EXPECT_EQ(setting->transform().parent(), &gui->LayerPopup->transform());
    EXPECT_EQ(play->Gui.get(), gui);

    // Closing hides the panel and keeps the object, so the next show returns the same pointer and
    // the layer still has one child.
    setting->Close();
    EXPECT_EQ(Show(UI_PANEL::PopupSetting), setting);
    EXPECT_EQ(gui->LayerPopup->transform().childCount(), 1);
}

TEST_F(GUIManagerTest, InitEmptiesTheLayersAndFollowsSceneLoads) {
    Show(UI_PANEL::PlayScreen);
    Show(UI_PANEL::PopupSetting);
    gui->Init();
    // The child counts are read after a frame has passed, so objects whose removal waits for the
    // end of a frame are gone too.
    world.Frames(1);
    EXPECT_EQ(gui->LayerScreen->transform().childCount(), 0);
    EXPECT_EQ(gui->LayerPopup->transform().childCount(), 0);
    EXPECT_EQ(gui->GetPanel(UI_PANEL::PlayScreen), nullptr);
    EXPECT_TRUE(gui->ScreenStack.empty());

    // A scene load: the overlay shows when it starts; the main camera it brings goes to the root canvas.
    engine::GameObject& overlay = engine::GameObject::Create("Loading", &gui->LayerLoading->transform());
    gui->LoadingUI = &overlay.AddComponent<ovorun::UILoading>();
    // Switched off first, so that finding it active afterwards is proof that the event turned it
    // on.
    overlay.SetActive(false);
    ovorun::EventGlobalManager::Instance()->OnStartLoadScene.Dispatch();
    EXPECT_TRUE(overlay.activeSelf());
    engine::GameObject& cameraObject = engine::GameObject::Create("Camera");
    cameraObject.SetTag(engine::Camera::kMainCameraTag);
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    // The camera has to exist and carry its tag before this event, because the manager looks for
    // the main camera when the event arrives.
    ovorun::EventGlobalManager::Instance()->OnFinishLoadScene.Dispatch();
    EXPECT_EQ(gui->Root->worldCamera.get(), &camera);
    gui->FinishLoading();
    EXPECT_FALSE(overlay.activeSelf());
    // Init removed the earlier instance, so this show has to build a new one under the same layer.
    EXPECT_EQ(Show(UI_PANEL::PlayScreen)->transform().parent(), &gui->LayerScreen->transform());
}

TEST_F(GUIManagerTest, ShowAndHideGUIToggleThePopupAndScreenLayers) {
    // Whole layer canvases are switched off here, not the panels in them, and the notification
    // layer stays on.
    gui->HideGUI();
    EXPECT_FALSE(gui->LayerPopup->enabled());
    EXPECT_FALSE(gui->LayerScreen->enabled());
    EXPECT_TRUE(gui->LayerNotify->enabled());
    gui->ShowGUI();
    EXPECT_TRUE(gui->LayerPopup->enabled());
    EXPECT_TRUE(gui->LayerScreen->enabled());
}

namespace {
// Keeps the calls in the order they came, so the test can compare the entire sequence, repeats
// included.
struct VisibilityLog : engine::Component {
    std::vector<std::pair<UI_PANEL, bool>> seen;
    void On(UI_PANEL id, bool visible) { seen.emplace_back(id, visible); }
};
}  // namespace

TEST_F(GUIManagerTest, TheManagerHearsEachAppearanceAndEachClose) {
    auto& log = engine::GameObject::Create("Log").AddComponent<VisibilityLog>();
    gui->OnPanelVisibility.AddListener(engine::Bind<&VisibilityLog::On>(&log));

    Show(UI_PANEL::PlayScreen);
    Show(UI_PANEL::PopupSetting);
    // Showing a popup that is already open reports an appearance again, with no close in between,
    // which gives two true entries in a row.
    Show(UI_PANEL::PopupSetting);
    gui->DismissTopPopup();
    gui->ClearGUI();  // the screen closes; the hidden popup says nothing again
    using P = std::pair<UI_PANEL, bool>;
    EXPECT_EQ(log.seen, (std::vector<P>{{UI_PANEL::PlayScreen, true},
                                        {UI_PANEL::PopupSetting, true},
                                        {UI_PANEL::PopupSetting, true},
                                        {UI_PANEL::PopupSetting, false},
                                        {UI_PANEL::PlayScreen, false}}));
}
