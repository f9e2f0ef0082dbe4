/*
 * Checks that analytics calls end up as JSON lines in the event log's file, that the dependency
 * check answers later, and that an unwritable file does no more than log one error. The fixture
 * supplies the log with a fixed session id and a clock it controls, so times can be compared as
 * exact text. LocalAnalytics works on a log it does not own, which is why the engine is restarted
 * before the log is let go.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/EventLog.h"
#include "engine/services/LocalAnalytics.h"
#include "tests/support/TestWorld.h"

namespace {

using nlohmann::json;
using namespace std::chrono;

// Reads one JSON value per line. A line that is not valid JSON throws and fails the test, and a
// file that can't be opened gives an empty list.
std::vector<json> Lines(const std::filesystem::path& file) {
    std::vector<json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    return lines;
}

const sys_days kDay = sys_days(year{2026} / March / 10);

class LocalAnalyticsTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return world.dataDir().path() / engine::EventLog::kFileName; }
    engine::EventLog& Log(std::filesystem::path file) {
        // Replaces any earlier log, so no module may still be using that one. The clock reads
        // `now` whenever it is called, so a test moves time by changing the member.
        log.emplace(std::move(file), "5eed", [this] { return kDay + milliseconds(now); });
        return *log;
    }
    engine::LocalAnalytics& Analytics(engine::LocalAnalytics::Settings settings = {}) {
        engine::Engine& e = world.engine();
        auto& analytics = static_cast<engine::LocalAnalytics&>(
            e.AddModule(std::make_unique<engine::LocalAnalytics>(e, Log(File()), 7, settings)));
        return analytics;
    }
    void TearDown() override { world.Restart(); }  // the module goes before its log

    testsupport::TestWorld world;
    // Declared after `world` and so destroyed before it; without the restart in TearDown the
    // module would outlive its log.
    std::optional<engine::EventLog> log;
    int64_t now = 12'345;  // ms after midnight
};

TEST_F(LocalAnalyticsTest, EveryCallIsOneLineOfTheSessionWithItsTimeAndParameters) {
    engine::LocalAnalytics& analytics = Analytics();
    analytics.LogEvent("Ovorun_WatchAdsToEvolve");
    analytics.LogEvent("Ovorun_RateAction", "result", "No");
    // One text and one number, to show that parameters keep their JSON type; the quotes and the
    // line break would split or spoil the line if they were not escaped.
    const std::array<engine::AnalyticsParameter, 2> typed{
        {{"placement", std::string_view("Win \"game\"\n")}, {"value", 0.0125}}};
    now += 1'000;
    analytics.LogEvent("ad_impression_sorvane", typed);
    analytics.SetUserProperty("Ovorun_current_level", "3");
    analytics.SetSessionTimeoutDuration(minutes(30));
    // The file is read directly below, so everything logged must have reached the disk first.
    log->FlushAndWait();

    const std::vector<json> lines = Lines(File());
    // The opening session line plus five calls: three events, a user property and the timeout.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0]["kind"], "session") << "a session opens with a line of its own";
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i]["session"], "5eed");
        // Sequence numbers start at 1 with the session line and have no gaps.
        EXPECT_EQ(lines[i]["seq"], i + 1);
    }
    EXPECT_EQ(lines[1]["name"], "Ovorun_WatchAdsToEvolve");
    EXPECT_FALSE(lines[1].contains("params"));
    EXPECT_EQ(lines[2]["params"], json({{"result", "No"}}));
    EXPECT_EQ(lines[2]["time"], "2026-03-10T00:00:12.345Z");
    EXPECT_EQ(lines[3]["params"]["placement"], "Win \"game\"\n") << "text is escaped and reads back";
    EXPECT_DOUBLE_EQ(lines[3]["params"]["value"].get<double>(), 0.0125);
    EXPECT_EQ(lines[3]["time"], "2026-03-10T00:00:13.345Z");
    EXPECT_EQ(lines[4]["kind"], "user_property");
    EXPECT_EQ(lines[4]["params"]["value"], "3");
    EXPECT_EQ(lines[5]["kind"], "session_timeout");
    EXPECT_DOUBLE_EQ(lines[5]["params"]["seconds"].get<double>(), 1800.0);
    EXPECT_EQ(world.Errors(), 0);
}

TEST_F(LocalAnalyticsTest, TheDependencyCheckAnswersLaterWithTheStatusItIsSetTo) {
    for (const engine::DependencyStatus status :
         {engine::DependencyStatus::Available, engine::DependencyStatus::UnavailableOther}) {
        SCOPED_TRACE(engine::DependencyStatusName(status));
        engine::LocalAnalytics::Settings settings;
        settings.checkResult = status;
        engine::LocalAnalytics& analytics = Analytics(settings);
        std::optional<engine::DependencyStatus> answer;
        analytics.CheckAndFixDependenciesAsync([&answer](engine::DependencyStatus s) { answer = s; });
        EXPECT_FALSE(answer) << "never inside the call";
        world.Frames(1);
        EXPECT_FALSE(answer) << "a short delay first";
        // Unscaled time: a paused game still hears it.
        world.engine().clock().timeScale = 0.0f;
        // Runs past the longest delay the settings allow, so the answer is due whatever delay was
        // picked.
        world.RunFor(settings.checkDelayMaxSeconds + 0.1f);
        EXPECT_EQ(answer, status);
        // Ends this round's module first and its log second, leaving a new engine for the next
        // status.
        world.Restart();
        log.reset();
    }
}

TEST_F(LocalAnalyticsTest, AFileThatCannotBeWrittenIsReportedOnceAndTheGameGoesOn) {
    { std::ofstream(world.dataDir().path() / "taken") << "a file where the log's folder would be"; }
    // "taken" is a regular file, so no folder of that name can be made and opening the log below
    // it fails.
    engine::EventLog& broken = Log(world.dataDir().path() / "taken" / engine::EventLog::kFileName);
    // Flushing in each round forces separate write attempts, yet only the first may be reported.
    for (int round = 0; round < 3; ++round) {
        broken.Append("event", "Ovorun_win_level");
        broken.FlushAndWait();
    }
    broken.Append("event", "Ovorun_lose_level");
    // Destroys the log with one more event appended and not flushed; closing must not add a second
    // error.
    log.reset();
    EXPECT_EQ(world.logs().Count(engine::LogLevel::Error, "cannot write"), 1);
    EXPECT_EQ(world.Errors(), 1);
}

}  // namespace
