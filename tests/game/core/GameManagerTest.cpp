/*
 * Runs a real game manager on a fresh test engine for each test and checks what it saves,
 * schedules, reports and answers. The fixture registers one recorder as the provider of analytics,
 * notifications and start-up steps before the test creates the manager, so the recorder's lists
 * show the manager's calls in order. Whatever the manager should find in the store or the
 * configuration has to be put there before Create, which adds the component and runs one frame.
 * Results are then read from the live Data, from the store through Stored, or from the recorder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/object/FindObjects.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/SceneManager.h"
#include "engine/services/DisplaySettings.h"
#include "engine/services/Reachability.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Time.h"
#include "game/core/CoreServices.h"
#include "game/core/ConfigManager.h"
#include "game/core/Database.h"
#include "game/core/GameManager.h"
#include "tests/support/TestWorld.h"

using namespace ovorun;

namespace {

// One object plays four service roles, so calls made through different interfaces land in a single
// list and their relative order can be compared. Analytics events go to a list of their own and do
// not disturb the checks on calls.
struct Recorder : AnalyticsLog, NotificationScheduler, StartupSteps, RemoteAdsSwitch {
    std::vector<std::string> calls;
    std::vector<std::string> events;
    bool adsEnabled = true;

    void LogEvent(std::string_view name, std::string_view param, std::string_view value) override {
        events.push_back(std::string(name) + "|" + std::string(param) + "|" + std::string(value));
    }
    void StartRequest() override { calls.push_back("StartRequest"); }
    void Cancel(PushNotificationType) override { calls.push_back("Cancel"); }
    void Schedule(PushNotificationType, std::string_view text, int seconds) override {
        // The delay comes before the text, so a whole reminder can be compared as one string, such
        // as "Schedule 45000 More funny...".
        calls.push_back("Schedule " + std::to_string(seconds) + " " + std::string(text));
    }
    void InitPanels() override { calls.push_back("InitPanels"); }
    void LoadGameplay() override { calls.push_back("LoadGameplay"); }
    void InitAds() override { calls.push_back("InitAds"); }
    bool AdsEnabled() const override { return adsEnabled; }
};

class GameManagerTest : public ::testing::Test {
protected:
    // The ads switch is not provided here, so a test begins without remote configuration;
    // AppWideAnswers adds it later.
    void SetUp() override {
        engine::Engine& e = world.engine();
        e.Provide<AnalyticsLog>(&services);
        e.Provide<NotificationScheduler>(&services);
        e.Provide<StartupSteps>(&services);
    }
    GameManager& Create() {
        GameManager& gm = engine::GameObject::Create("GameManager").AddComponent<GameManager>();
        world.Frames(1);  // Start
        return gm;
    }
    // Reads what was saved, not the live Data. The result of Load is dereferenced unchecked, so
    // call this only after something has been saved; the manager's first start already does that.
    GameData Stored() { return *Database::Load(*world.engine().store()); }

    testsupport::TestWorld world;
    Recorder services;
};

TEST_F(GameManagerTest, FirstStartSavesDefaultsAsksForNotificationsAndRunsTheStartSteps) {
    GameManager& gm = Create();
    EXPECT_EQ(Stored().User.Level, 1);
    // 45000 seconds is 750 minutes: 720 minutes offline plus the extra 30, as in the first case of
    // the table at the end.
    EXPECT_EQ(gm.secondToRemindComeback, 45000);
    // The whole list is compared, so this also shows that no reminder is cancelled or scheduled
    // while the permission has not been requested yet.
    EXPECT_EQ(services.calls,
              (std::vector<std::string>{"StartRequest", "InitPanels", "LoadGameplay", "InitAds"}));
    EXPECT_TRUE(gm.GameInited);
    EXPECT_EQ(GameManager::Instance(), &gm);
    auto* display = world.engine().Service<engine::DisplaySettings>();
    EXPECT_EQ(display->targetFrameRate(), 60);
    EXPECT_EQ(world.Errors(), 0);
}

TEST_F(GameManagerTest, AGrantedPermissionReArmsTheComebackReminder) {
    GameData saved;
    saved.Setting.RequestedPN = true;
    saved.User.Money = 77;
    // The save must be in the store before Create, because the manager loads it while starting.
    // The 77 coins show that it was loaded and not replaced by defaults.
    Database::Save(*world.engine().store(), saved);
    GameManager& gm = Create();
    EXPECT_EQ(gm.Data.User.Money, 77);
    // Stops the test here if there are too few calls, since the next lines index the list.
    ASSERT_GE(services.calls.size(), 2u);
    EXPECT_EQ(services.calls[0], "Cancel");
    EXPECT_EQ(services.calls[1], "Schedule 45000 More funny challenges ahead. Play now!");
}

TEST_F(GameManagerTest, EachPauseReportsAndResetsTheSession) {
    GameManager& gm = Create();
    gm.Data.User.upgradeTimeInSession = 3;
    gm.Data.User.chestRoomAdsInSession = 2;
    // Two opened eggs: the report gives the size of this list, 2, and not the egg numbers.
    gm.Data.User.EggOpened = {1, 4};
    world.RunFor(1.5f);
    world.engine().SetApplicationPause(true);
    ASSERT_EQ(services.events.size(), 11u);
    EXPECT_EQ(services.events[1], "UpgradeTimeInSession|Tracking|3 times");
    EXPECT_EQ(services.events[7], "ChestRoomAdsInSession|Ads|2 time");
    EXPECT_EQ(services.events[8], "EggOwned|Tracking|2");
    EXPECT_EQ(services.events[10], "GoToViewEggIslandTime|Tracking|0");
    EXPECT_FALSE(Stored().User.firstTimePlay);

    // Cleared before resuming, so the count of 11 below also shows that resuming reports nothing.
    services.events.clear();
    world.engine().SetApplicationPause(false);
    world.RunFor(0.5f);
    // Losing focus must give the same report as a pause. Only half a second has passed since the
    // last one, so the play time is 500 ms; without the reset it would include the first 1.5
    // seconds as well.
    world.engine().SetApplicationFocus(false);
    ASSERT_EQ(services.events.size(), 11u);
    EXPECT_EQ(services.events[0], "PlayTimeInSession|Tracking|500 ms");
    EXPECT_EQ(services.events[1], "UpgradeTimeInSession|Tracking|0 times");
    EXPECT_EQ(Stored().User.playTimeInSession, 0.0f);
}

TEST_F(GameManagerTest, AnObserverHearsTheReportWithOrWithoutAnAnalyticsProvider) {
    Create();
    Recorder watcher;
    world.engine().Observe<AnalyticsLog>(&watcher);
    world.engine().SetApplicationFocus(false);
    // Provider and observer must receive the same events in the same order.
    EXPECT_EQ(watcher.events, services.events);
    EXPECT_EQ(watcher.events.size(), 11u);

    watcher.events.clear();
    // Providing null removes the provider, and observers must still hear all 11 events.
    world.engine().Provide<AnalyticsLog>(nullptr);
    world.engine().SetApplicationFocus(false);
    EXPECT_EQ(watcher.events.size(), 11u);
    // The watcher is local to this test while the engine lives on in the fixture, so it has to be
    // unregistered before it goes out of scope.
    world.engine().StopObserving<AnalyticsLog>(&watcher);
}

// Quitting clears the session counters and saves them, as a pause does, but sends no events. The 4
// shop visits must therefore be 0 in the store with nothing in the recorder.
TEST_F(GameManagerTest, QuitResetsWithoutReporting) {
    GameManager& gm = Create();
    gm.Data.User.goToShopTimeInSession = 4;
    world.engine().Quit();
    EXPECT_TRUE(services.events.empty());
    EXPECT_EQ(Stored().User.goToShopTimeInSession, 0);
    EXPECT_EQ(GameManager::Instance(), nullptr);
}

TEST_F(GameManagerTest, PlayTimeCountsRealTimeEvenWhenTheGameIsFrozen) {
    GameManager& gm = Create();
    // Taken after Create, whose frame may already have added some play time, so only the growth
    // over the two seconds is measured.
    const float gift = gm.Data.User.PlayTimeForGift;
    engine::Time::SetTimeScale(0.0f);
    world.RunFor(2.0f);
    EXPECT_NEAR(gm.Data.User.PlayTimeForGift - gift, 2.0f, 0.02f);
    // On a fresh save the wheel's counter stays 14440 ahead of the gift's, so both must have
    // advanced by the same amount while the time scale was zero.
    EXPECT_NEAR(gm.Data.User.PlayTimeForWheel, 14440.0f + gm.Data.User.PlayTimeForGift, 0.01f);
}

TEST_F(GameManagerTest, LowPerformanceHalvesTheNativeResolutionOnce) {
    GameManager& gm = Create();
    auto* display = world.engine().Service<engine::DisplaySettings>();
    gm.Data.Setting.HighPerformance = 0;
    gm.UpdateGraphicSetting();
    // The second call must work from the native size again. Halving the current size would turn a
    // native width of 1920 into 960 and then 480.
    gm.UpdateGraphicSetting();
    EXPECT_EQ(display->targetFrameRate(), 30);
    EXPECT_EQ(display->width(), display->nativeWidth() / 2);
    EXPECT_EQ(display->height(), display->nativeHeight() / 2);
}

TEST_F(GameManagerTest, OutlivesTheStartScene) {
    engine::SceneManager& scenes = world.engine().scenes();
    scenes.AddBuildScene("Start", [](engine::Scene& s) { s.CreateGameObject("GM").AddComponent<GameManager>(); });
    scenes.AddBuildScene("Gameplay", [](engine::Scene&) {});
    scenes.LoadScene(0);
    world.Frames(1);
    // A Ref turns false once its object is destroyed, so it can be tested after the scene change,
    // where a plain pointer could dangle.
    engine::Ref<GameManager> gm(engine::FindObjectOfType<GameManager>());
    scenes.LoadScene(1);
    world.Frames(1);
    EXPECT_TRUE(gm);
}

TEST_F(GameManagerTest, AppWideAnswers) {
    GameManager& gm = Create();
    EXPECT_EQ(gm.GameVersion(), "1.0.1.0");
    // Asked before the switch is provided, because a missing switch has to mean that ads are on.
    // Only then does the recorder's false take effect.
    EXPECT_TRUE(GameManager::EnableAds()) << "no remote configuration: ads on";
    world.engine().Provide<RemoteAdsSwitch>(&services);
    services.adsEnabled = false;
    EXPECT_FALSE(GameManager::EnableAds());
    EXPECT_TRUE(GameManager::NetworkAvailable());
    world.network().Set(engine::NetworkReachability::NotReachable);
    EXPECT_FALSE(GameManager::NetworkAvailable());
}

// The reminder comes half an hour past the configured offline time, in seconds the
// scheduler can take, however large the configured time.
struct ComebackCase {
    int minutes;
    int seconds;
};

class ComebackReminderTest : public GameManagerTest, public ::testing::WithParamInterface<ComebackCase> {};

TEST_P(ComebackReminderTest, IsArmedWithinWhatTheSchedulerTakes) {
    // Must be set before Create, because the manager works out the delay while starting.
    ConfigManager::Instance()->Game.MaxOfflineRemindMinute = GetParam().minutes;
    GameData saved;
    saved.Setting.RequestedPN = true;
    Database::Save(*world.engine().store(), saved);
    GameManager& gm = Create();
    EXPECT_EQ(gm.secondToRemindComeback, GetParam().seconds);
    // Searches the whole list, so the case does not depend on where the reminder falls among the
    // start-up calls.
    EXPECT_NE(std::find(services.calls.begin(), services.calls.end(),
                        "Schedule " + std::to_string(GetParam().seconds) + " " + GameManager::kComebackText),
              services.calls.end());
}

// The delay is (minutes + 30) * 60. For 0 that is 1,800, and for 35,791,364 it is 2,147,483,640,
// just 7 below the largest int, so one more minute would overflow. Larger settings are held at the
// maximum, and a hugely negative one gives 0 instead of a negative delay.
INSTANTIATE_TEST_SUITE_P(
    ConfiguredMinutes, ComebackReminderTest,
    ::testing::Values(ComebackCase{720, 45'000}, ComebackCase{0, 1'800},
                      ComebackCase{35'791'364, 2'147'483'640},  // the largest that still fits
                      ComebackCase{40'000'000, std::numeric_limits<int>::max()},
                      ComebackCase{std::numeric_limits<int>::max(), std::numeric_limits<int>::max()},
                      ComebackCase{std::numeric_limits<int>::min(), 0}));

}  // namespace
