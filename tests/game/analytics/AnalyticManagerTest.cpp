/*
 * Follows analytics reports from the manager's static calls and from the core's AnalyticsLog
 * notifications to the recording service, and checks the exact lines that arrive. The manager
 * exists from SetUp on, but reports pass only once a GameServices object holds the service and has
 * its ready flag set, which MakeAnalyticsReady does. Event names and user property names both gain
 * the prefix on the way.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "game/analytics/AnalyticManager.h"
#include "game/core/CoreServices.h"
#include "game/core/GameManager.h"
#include "tests/game/analytics/AnalyticsFixture.h"
#include "tests/support/TestWorld.h"

using namespace ovorun;

namespace {

class AnalyticManagerTest : public ::testing::Test {
protected:
    // Provides the service but creates no GameServices, so each test begins in the not-ready state
    // and must call MakeAnalyticsReady itself if it wants output.
    void SetUp() override {
        world.engine().Provide<engine::Analytics>(&analytics);
        engine::GameObject::Create("AnalyticManager").AddComponent<AnalyticManager>();
    }
    // The core's callers reach analytics only through this seam.
    void ThroughTheCore(std::string_view name, std::string_view parameter, std::string_view value) {
        // No frame has run when the tests use this, so the manager has to be listening from the
        // moment it is added, not from its first update.
        world.engine().Notify<AnalyticsLog>([&](AnalyticsLog& log) { log.LogEvent(name, parameter, value); });
    }
    // One of each way of reporting.
    void ReportEverything() {
        AnalyticManager::LogEvent("WatchAdsToGetShield");
        AnalyticManager::LogEvent("RateAction", "result", "No");
        // One text and one number, so that both alternatives of the parameter value are covered.
        const std::array<engine::AnalyticsParameter, 2> typed{
            {{"placement", std::string_view("Shop")}, {"value", 0.5}}};
        AnalyticManager::LogEvent("Spent", typed);
        AnalyticManager::SetFirebaseUserProperties("current_level", "3");
        ThroughTheCore("win_level", "level", "2");
        // Empty parameter and value must come out as the bare event name, not as a name followed
        // by a lone equals sign.
        ThroughTheCore("WatchAdsToEvolve", "", "");
    }

    testsupport::TestWorld world;
    testsupport::RecordingAnalytics analytics;
};

TEST_F(AnalyticManagerTest, OnceReadyEveryReportGoesOutUnderThePrefixedName) {
    testsupport::MakeAnalyticsReady(analytics);
    ReportEverything();
    const std::vector<std::string> expected{
        "Ovorun_WatchAdsToGetShield",
        "Ovorun_RateAction result=No",
        "Ovorun_Spent placement=Shop value=0.5",
        "property Ovorun_current_level=3",
        "Ovorun_win_level level=2",
        "Ovorun_WatchAdsToEvolve",  // the core's "no parameter"
    };
    EXPECT_EQ(analytics.calls, expected);
    EXPECT_EQ(world.Errors(), 0);
}

TEST_F(AnalyticManagerTest, BeforeTheServiceIsReadyReportsAreDroppedSilently) {
    ReportEverything();  // no start-up at all
    GameServices& services = testsupport::MakeAnalyticsReady(analytics);
    // The service pointer stays set and only the flag is lowered, which shows that the pointer
    // alone does not open the way.
    services.firebaseInited = false;  // the check has not answered (or failed)
    ReportEverything();
    EXPECT_TRUE(analytics.calls.empty());
    EXPECT_EQ(world.logs().Count(engine::LogLevel::Warning) + world.Errors(), 0) << "not even a warning";
}

TEST_F(AnalyticManagerTest, ThePrefixIsTheGameSettings) {
    EXPECT_EQ(AnalyticManager::GetCorrectEventName("win_level"), "Ovorun_win_level") << "the default";
    // Until this object exists there are no settings to read, so the line above got the default.
    // The prefix is changed after creation and still takes effect, so it is looked up when a name
    // is built.
    GameManager& gm = engine::GameObject::Create("GameManager").AddComponent<GameManager>();
    gm.GameSetting.firebaseEventPrefix = "Egg";
    EXPECT_EQ(AnalyticManager::GetCorrectEventName("win_level"), "Egg_win_level");
}

}  // namespace
