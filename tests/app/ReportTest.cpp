/*
 * Checks the analytics report end to end: play is simulated by raising game events and ad
 * notifications, the real writers turn these into a log file, and the report reader counts that
 * file back. A session has to be opened before anything is logged and ended before the file is
 * read or another session opens. Both sessions write to the same file, so the totals checked at
 * the end span a restart. The last test covers a folder that holds no log.
 */
#include "app/Report.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/services/EventLog.h"
#include "engine/services/LocalAnalytics.h"
#include "game/ads/AdEvents.h"
#include "game/ads/IAdsManager.h"
#include "game/analytics/LocalDiagnostics.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "tests/support/TestWorld.h"

namespace apptest {
namespace {

using engine::AdFormat;
using ovorun::AdEvents;
using ovorun::app::AnalyticsReport;

// Two sessions of a log written by the real writers (the local analytics
// service and the diagnostics beside the ad stack), and two lines that are not records.
class ReportTest : public ::testing::Test {
protected:
    void Session(const char* id) {
        // The clock is fixed at the epoch, so what is written doesn't depend on when the test
        // runs.
        log.emplace(File(), id, [] { return std::chrono::system_clock::time_point{}; });
        engine::Engine& e = world.engine();
        // The log is provided before the analytics and diagnostics are created, so it is in place
        // when they start.
        e.Provide<engine::EventLog>(&*log);
        analytics = &static_cast<engine::LocalAnalytics&>(
            e.AddModule(std::make_unique<engine::LocalAnalytics>(e, *log, 1)));
        engine::GameObject::Create("LocalDiagnostics").AddComponent<ovorun::LocalDiagnostics>();
        gm = &engine::GameObject::Create("GameManager").AddComponent<ovorun::GameManager>();
    }
    void EndSession() {
        // Flushing first puts every record in the file before it is read or added to. The log
        // object goes last because the engine was handed its address and the analytics service was
        // built on it.
        log->FlushAndWait();
        world.Restart();
        log.reset();
    }
    // Entering PrePlay is what counts as a start, so the level number must be set before the event
    // is posted. A null result leaves the level started but neither won nor lost.
    void Level(int level, const char* result) {
        gm->Data.User.Level = level;
        ovorun::PostEvent(nullptr, ovorun::GameEvent::TransitionState, ovorun::GameState::PrePlay);
        if (result) analytics->LogEvent(result, "level", std::to_string(level));
    }
    void Ads(const std::function<void(AdEvents&)>& f) { world.engine().Notify<AdEvents>(f); }
    void Paid(const char* format, const char* placement, double value) {
        const std::array<engine::AnalyticsParameter, 3> p{{{"value", value},
                                                           {"placement", std::string_view(placement)},
                                                           {"ad_format", std::string_view(format)}}};
        analytics->LogEvent("ad_impression_sorvane", p);
    }
    std::filesystem::path File() const { return world.dataDir().path() / engine::EventLog::kFileName; }

    testsupport::TestWorld world;
    std::optional<engine::EventLog> log;
    engine::LocalAnalytics* analytics = nullptr;
    ovorun::GameManager* gm = nullptr;
};

TEST_F(ReportTest, TellsSessionsLevelsAndAdsPerFormatAndPlacement) {
    Session("first");
    Level(1, "Ovorun_win_level");
    Level(2, "Ovorun_lose_level");
    Level(2, nullptr);  // still playing when the app went
    Ads([](AdEvents& a) { a.AdLoadRequested(AdFormat::Interstitial); });
    Ads([](AdEvents& a) { a.AdLoadFailed(AdFormat::Interstitial, engine::AdErrorCode::NoFill, 2.0f); });
    Ads([](AdEvents& a) { a.AdLoadRequested(AdFormat::Interstitial); });
    Ads([](AdEvents& a) { a.AdLoaded(AdFormat::Interstitial, "LocalNet"); });
    Ads([](AdEvents& a) { a.AdRequested("Win game", ovorun::AdKind::Interstitial, true); });
    Ads([](AdEvents& a) { a.AdDisplayed(AdFormat::Interstitial, "Inter_Win game"); });
    Paid("interstitial", "Inter_Win game", 0.012);
    EndSession();
    int firstSessionLines = 0;
    {
        std::ifstream written(File());
        for (std::string line; std::getline(written, line);) ++firstSessionLines;
    }
    // Two kinds of bad line: a record cut off in the middle, and valid JSON that is an array
    // instead of an object. The temporary stream closes at the end of this statement, so both
    // lines are on disk before the second session opens the file.
    std::ofstream(File(), std::ios::app) << "{\"session\":\"first\",\"kind\":\"ev\n"
                                         << "[1,2,3]\n";
    Session("second");
    Level(2, "Ovorun_win_level");
    Ads([](AdEvents& a) { a.RewardRequested("GetShieldAds", ovorun::RewardAdStatus::ShowVideoReward); });
    // The fallback's own interstitial step is part of the rewarded request, not a request of its own.
    Ads([](AdEvents& a) { a.AdRequested("GetShieldAds", ovorun::AdKind::RewardedVideo, true); });
    // With neither a video nor an interstitial to give, the request still makes a placement entry,
    // with nothing shown.
    Ads([](AdEvents& a) {
        a.RewardRequested("GetMagnetAds", ovorun::RewardAdStatus::NoVideoNoInterstitialReward);
    });
    Paid("video_reward", "Reward_GetShieldAds", 0.02);
    Paid("video_reward", "Reward_GetShieldAds", 0.03);
    EndSession();

    std::ifstream in(File());
    const AnalyticsReport r = ovorun::app::ReadAnalyticsLog(in, "fixture");
    EXPECT_EQ(r.malformed, 2);
    EXPECT_EQ(world.logs().Count(engine::LogLevel::Error, fmt::format("line {}:", firstSessionLines + 1)), 1)
        << "one error, naming the first";
    EXPECT_EQ(world.Errors(), 1);
    EXPECT_EQ(r.sessions, 2);
    ASSERT_EQ(r.levels.size(), 2u);
    EXPECT_EQ(r.levels.at(1).started, 1);
    EXPECT_EQ(r.levels.at(1).won, 1);
    // Level 2 was entered twice in the first session and once in the second; one start has no
    // result, hence 3 starts against one win and one loss.
    EXPECT_EQ(r.levels.at(2).started, 3);
    EXPECT_EQ(r.levels.at(2).won, 1);
    EXPECT_EQ(r.levels.at(2).lost, 1);

    const AnalyticsReport::Format& inter = r.formats.at("interstitial");
    EXPECT_EQ(inter.loadRequests, 2);
    EXPECT_EQ(inter.fills, 1);
    EXPECT_EQ(inter.loadFailures, 1);
    EXPECT_EQ(inter.displayed, 1);
    EXPECT_EQ(inter.paidImpressions, 1);
    // Payments logged as "video_reward" are filed under "rewarded": 0.02 + 0.03 = 0.05.
    EXPECT_NEAR(r.formats.at("rewarded").revenue, 0.05, 1e-9);

    const auto& win = r.placements.at({"interstitial", "Win game"});
    EXPECT_EQ(win.requests, 1);
    EXPECT_EQ(win.shown, 1);
    EXPECT_NEAR(win.revenue, 0.012, 1e-9) << "the shown placement's prefix is not part of its name";
    const auto& shield = r.placements.at({"rewarded", "GetShieldAds"});
    EXPECT_EQ(shield.requests, 1);
    EXPECT_EQ(shield.paidImpressions, 2);
    EXPECT_EQ(r.placements.at({"rewarded", "GetMagnetAds"}).shown, 0);
    // The total covers both formats: 0.012 + 0.05 = 0.062, printed below with four decimals.
    EXPECT_NEAR(r.revenue, 0.062, 1e-9);

    const std::string text = ovorun::app::FormatReport(r, "fixture");
    EXPECT_NE(text.find("Sessions: 2"), std::string::npos) << text;
    EXPECT_NE(text.find("Revenue: 0.0620 USD"), std::string::npos) << text;
}

TEST_F(ReportTest, AFolderWithoutALogSaysSo) {
    EXPECT_EQ(ovorun::app::RunReport(world.dataDir().path() / "never-played"), 1);
}

}  // namespace
}  // namespace apptest
