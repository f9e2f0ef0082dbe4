/*
 * Sends ad impressions at chosen hours of a simulated calendar and checks the two events they can
 * cause: a realtime event for each impression, and a threshold event carrying the revenue summed
 * since the last one. Sums are kept per ad format and survive a restart through the key-value
 * store, as does the time of the last threshold event. The tests cover both triggers, amount and
 * days, then the stored keys, damaged values and the remote limits. After a restart SetUp has to
 * run again before any impression.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/services/WallClock.h"
#include "engine/store/KeyValueStore.h"
#include "game/analytics/AnalyticManager.h"
#include "game/analytics/AnalyticsRevenueAds.h"
#include "game/services/RemoteConfigManager.h"
#include "tests/game/analytics/AnalyticsFixture.h"
#include "tests/support/TestWorld.h"

using namespace ovorun;

namespace {

constexpr auto F = RevenueAdFormat::interstitial;
constexpr auto V = RevenueAdFormat::video_rewarded;
constexpr auto B = RevenueAdFormat::banner;

// The game's calendar starts at 10:00 on the day of installation.
class AnalyticsRevenueAdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        using namespace std::chrono;
        engine::Engine& e = world.engine();
        e.Provide<engine::Analytics>(&analytics);
        // The clock reads hoursLater each time it is asked, so a test moves the calendar just by
        // assigning it. 15 gives 10:00 plus 15 hours, 01:00 on 11 March.
        e.ProvideOwned<engine::WallClock>(std::make_unique<engine::SimulatedWallClock>(
            sys_days(year{2026} / March / 10) + hours(10), [this] { return hoursLater * 3600.0; }));
    }
    // A negative hour leaves the clock where it was. A given hour stays in force for the
    // impressions after it, too.
    void Impression(RevenueAdFormat format, double revenue, double atHour = -1) {
        if (atHour >= 0) hoursLater = atHour;
        ImpressionData data{.CountryCode = "US",
                            .NetworkName = "LocalNet",
                            .AdUnitIdentifier = "local-inter",
                            .Placement = "Inter_Win game",
                            .Revenue = revenue,
                            .AdFormat = std::string(ToString(format))};
        AnalyticsRevenueAds::SendEvent(data, format);
    }
    // The threshold events sent so far: the format of each and its value.
    std::vector<std::pair<std::string, double>> Thresholds() const {
        // Picks from the typed record, so the order is the order of sending and the values are
        // numbers, not printed text.
        std::vector<std::pair<std::string, double>> sent;
        for (const auto& e : analytics.typed)
            if (e.name == AnalyticsRevenueAds::kThresholdEvent)
                sent.emplace_back(e.Text("ad_format"), e.Value());
        return sent;
    }
    int Realtime() const {
        int n = 0;
        for (const auto& e : analytics.typed) n += e.name == AnalyticsRevenueAds::kRealtimeEvent;
        return n;
    }
    engine::KeyValueStore& Store() { return *world.engine().store(); }

    testsupport::TestWorld world;
    testsupport::RecordingAnalytics analytics;
    double hoursLater = 0.0;
};

struct Step {
    RevenueAdFormat format;
    double revenue;
    double atHour;  // after installation, at 10:00
};

struct Case {
    const char* name;
    std::vector<Step> steps;
    // The expected threshold events in order, each a format and the sum it carries; empty when
    // none may go out.
    std::vector<std::pair<std::string, double>> thresholds;
};

TEST_F(AnalyticsRevenueAdsTest, ThresholdEventsGoOutWhenEnoughRevenueOrADayHasPassed) {
    // No remote configuration exists here, so the default limits apply. In the second case 0.05
    // waits and 0.12 brings the sum to 0.17, which is sent whole. In the third, 0.2 goes out at
    // once and stores its date; the next 0.01 waits, and at hour 15 the date has changed, so 0.02
    // is sent. In the last, interstitial reaches 0.06 + 0.05 = 0.11 while the other two stay at
    // 0.06.
    const Case cases[] = {
        {"small revenues of the first day only accumulate", {{F, 0.03, 0}, {F, 0.03, 1}, {F, 0.03, 2}}, {}},
        {"enough at once sends it with what had accumulated",
         {{F, 0.05, 0}, {F, 0.12, 1}},
         {{"interstitial", 0.17}}},
        {"the first impression of a later day sends it whatever the amount",
         {{F, 0.2, 0}, {F, 0.01, 1}, {F, 0.01, 15}},  // 01:00 the next day
         {{"interstitial", 0.2}, {"interstitial", 0.02}}},
        {"without a threshold event yet, no date is stored: days alone send nothing",
         {{F, 0.01, 0}, {F, 0.01, 50}},
         {}},
        {"formats accumulate apart",
         {{F, 0.06, 0}, {B, 0.06, 0}, {V, 0.06, 0}, {F, 0.05, 1}},
         {{"interstitial", 0.11}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.Restart();  // a fresh run on a fresh store
        // Restart carries stored values over to the next run, as the test after this one relies
        // on, so the sum and the date of each format are deleted by hand. A leftover date would
        // make a later case send on the day rule.
        for (const RevenueAdFormat f : {F, V, B})
            for (const std::string_view prefix :
                 {AnalyticsRevenueAds::kRevenueKeyPrefix, AnalyticsRevenueAds::kTimeKeyPrefix})
                Store().DeleteKey(std::string(prefix) + std::string(ToString(f)));
        // The restarted engine needs the analytics service and the clock provided again.
        SetUp();
        // Empties both records in place, so the address just given to the engine stays valid.
        analytics = {};
        hoursLater = 0;
        for (const Step& s : c.steps) Impression(s.format, s.revenue, s.atHour);
        EXPECT_EQ(Realtime(), static_cast<int>(c.steps.size())) << "every impression is reported at once";
        const auto sent = Thresholds();
        // Fatal on a mismatch, because the loop below indexes both lists with the same i.
        ASSERT_EQ(sent.size(), c.thresholds.size());
        for (size_t i = 0; i < sent.size(); ++i) {
            EXPECT_EQ(sent[i].first, c.thresholds[i].first);
            EXPECT_NEAR(sent[i].second, c.thresholds[i].second, 1e-6);
        }
        EXPECT_EQ(world.Errors(), 0);
    }
}

TEST_F(AnalyticsRevenueAdsTest, WhatAccumulatesIsKeptPerFormatUnderItsKeyAcrossRuns) {
    // SendEvent works without this object; it is here to pass the app's pause and quit on, which
    // is when the sums are written.
    engine::GameObject::Create("AnalyticManager").AddComponent<AnalyticManager>();
    world.Frames(1);  // started: it hears the app's pause and quit
    for (int i = 0; i < 3; ++i) Impression(F, 0.03);
    Impression(B, 0.02);
    world.engine().SetApplicationPause(true);  // the phone may end the app from here
    EXPECT_NEAR(Store().GetFloat("revenueAdinterstitial"), 0.09f, 1e-6);
    EXPECT_NEAR(Store().GetFloat("revenueAdbanner"), 0.02f, 1e-6);
    EXPECT_FALSE(Store().HasKey("revenueAdvideo_rewarded"));
    EXPECT_FALSE(Store().HasKey("time_login_check_revinterstitial")) << "written by the threshold event only";

    // The sums run 0.09, then 0.095 here, 0.099 after the restart and 0.129 with the last
    // impression, the first to pass the minimum.
    Impression(F, 0.005);  // after the pause, kept by the quit
    world.Restart();
    SetUp();
    Impression(F, 0.004);  // 0.099: still under the minimum
    EXPECT_TRUE(Thresholds().empty());
    Impression(F, 0.03, 3);
    ASSERT_EQ(Thresholds().size(), 1u);
    EXPECT_NEAR(Thresholds()[0].second, 0.129, 1e-6) << "the sum carried over from the last run";
    // The default of -1 tells a stored 0 apart from a missing key: the threshold event resets the
    // sum and writes it without waiting for a pause.
    EXPECT_EQ(Store().GetFloat("revenueAdinterstitial", -1.0f), 0.0f);
    // Three hours after the 10:00 start, in the form the next run parses.
    EXPECT_EQ(Store().GetString("time_login_check_revinterstitial"), "2026-03-10T13:00:00.0000000+00:00")
        << "reads back unchanged";
}

TEST_F(AnalyticsRevenueAdsTest, BothEventsCarryTheEightParametersInOrder) {
    Impression(V, 0.25);
    // 0.25 passes the minimum alone, so one impression yields both events, the realtime one first.
    ASSERT_EQ(analytics.calls.size(), 2u);
    const std::string params =
        " ad_platform=applovin ad_source=LocalNet ad_unit_name=local-inter currency=USD value=0.25"
        " placement=Inter_Win game country_code=US ad_format=video_rewarded";
    EXPECT_EQ(analytics.calls[0], "ad_impression_sorvane" + params) << "no prefix";
    EXPECT_EQ(analytics.calls[1], "ad_impression_threshold" + params);
}

TEST_F(AnalyticsRevenueAdsTest, DamagedStoredValuesAreReportedAndReplaced) {
    // One value is not a date, the other is text under a key that is read as a number. Each
    // belongs to a different format, so the two repairs can be checked apart.
    Store().SetString("time_login_check_revinterstitial", "last Tuesday");
    Store().SetString("revenueAdbanner", "lots");
    // 0.01 is far below the minimum, so only the unreadable date can cause the event.
    Impression(F, 0.01);
    EXPECT_EQ(Thresholds().size(), 1u) << "an unreadable date sends the threshold event";
    Impression(F, 0.01);
    EXPECT_EQ(Thresholds().size(), 1u) << "and a fresh date is stored";
    Impression(B, 0.01);
    Impression(B, 0.01);
    // Writes the sums directly, since no AnalyticManager exists here to do it on a pause.
    AnalyticsRevenueAds::Persist();
    EXPECT_NEAR(Store().GetFloat("revenueAdbanner"), 0.02f, 1e-6) << "counted from 0";
    EXPECT_EQ(world.Errors(), 2) << "one per damaged value";
}

TEST_F(AnalyticsRevenueAdsTest, TheRemoteConfigurationSetsTheMinimumAndTheDays) {
    RemoteConfigManager& remote =
        engine::GameObject::Create("RemoteConfigManager").AddComponent<RemoteConfigManager>();
    // With the minimum at 0.5, a sum of 0.3 waits and 0.6 goes out.
    remote.min_value_revenue = 0.5f;
    remote.config_max_day_send_revenue = 2;
    Impression(F, 0.3, 0);
    EXPECT_TRUE(Thresholds().empty());
    Impression(F, 0.3, 0);    // 0.6
    Impression(F, 0.01, 15);  // the next day: one day is not two
    // Hour 39 is 01:00 on 12 March. Less than 48 hours have passed, but two midnights have, so
    // calendar days are what counts. The sum sent is the 0.01 held back at hour 15 plus this one.
    Impression(F, 0.01, 39);  // two days after the midnight before the threshold event
    ASSERT_EQ(Thresholds().size(), 2u);
    EXPECT_NEAR(Thresholds()[1].second, 0.02, 1e-6);
}

}  // namespace
