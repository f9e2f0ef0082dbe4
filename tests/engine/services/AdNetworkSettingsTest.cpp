/*
 * Checks how the ad network settings are read from JSON, through Load for a file on disk and Parse
 * for a string, and what they fall back to. A missing file silently means defaults, while
 * malformed content logs a single error and spoils only the keys that are wrong. A LogCapture is
 * made before the call under test, so the errors counted are those of that call.
 */
#include "engine/services/AdNetworkSettings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/log/Log.h"
#include "tests/support/TempDir.h"

namespace {

using engine::AdErrorCode;
using engine::AdFormat;
using engine::AdNetworkSettings;
using engine::LogCapture;
using engine::LogLevel;

TEST(AdNetworkSettingsTest, WithoutAFileEveryFormatFills) {
    testsupport::TempDir dir;
    LogCapture logs;
    // The folder is new and nothing was written to it, so this path names no file; that is a
    // normal state and must log no error.
    const AdNetworkSettings s = AdNetworkSettings::Load(dir.path() / AdNetworkSettings::kFileName);
    for (const auto& f : s.formats) {
        EXPECT_EQ(f.fillRate, 1.0f);
        EXPECT_LE(f.loadLatencyMin, f.loadLatencyMax);
        EXPECT_FALSE(f.failures.empty());
    }
    EXPECT_EQ(logs.Count(LogLevel::Error), 0);
}

TEST(AdNetworkSettingsTest, ReadsEveryValueOfAFormat) {
    LogCapture logs;
    const AdNetworkSettings s = AdNetworkSettings::Parse(R"({
        "country_code": "DE", "banner_refresh_seconds": 45, "display_failure_rate": 0.1,
        "rewarded": {"fill_rate": 0.25, "load_latency_min": 1, "load_latency_max": 3,
                     "failures": {"NetworkTimeout": 3, "NoFill": 1}, "ecpm": 20, "duration": 30}})",
                                                         "ad_network.json");
    EXPECT_EQ(logs.Count(LogLevel::Error), 0);
    EXPECT_EQ(s.countryCode, "DE");
    EXPECT_EQ(s.bannerRefreshSeconds, 45.0f);
    EXPECT_FLOAT_EQ(s.displayFailureRate, 0.1f);
    const auto& r = s.of(AdFormat::Rewarded);
    EXPECT_EQ(r.fillRate, 0.25f);
    EXPECT_EQ(r.loadLatencyMin, 1.0f);
    EXPECT_EQ(r.loadLatencyMax, 3.0f);
    EXPECT_EQ(r.ecpm, 20.0);
    EXPECT_EQ(r.duration, 30.0f);
    // Stops the test here if the list is short, so that the index below stays in range.
    ASSERT_EQ(r.failures.size(), 2u);
    EXPECT_EQ(r.failures[0].first, AdErrorCode::NetworkTimeout);
    // The other formats keep their defaults.
    EXPECT_EQ(s.of(AdFormat::Interstitial).fillRate, 1.0f);
}

// A bad file or value: one error that names the file and every bad key; those keys keep their
// defaults and the good values around them still count.
TEST(AdNetworkSettingsTest, BadValuesGiveOneErrorAndTheirDefaults) {
    // The reference for the fallbacks, so that the checks hold even if a default number changes.
    const AdNetworkSettings defaults;
    struct Case {
        const char* text;
        std::vector<const char*> named;  // what the one error must mention
    };
    // From broken syntax, through a wrong top-level type, to bad values inside a valid object. The
    // last case has a number where an object belongs and a fill_rate outside any format, which is
    // an unknown key there.
    const Case cases[] = {
        {"{not json", {"my_ads.json", "not valid JSON"}},
        {"[1, 2]", {"my_ads.json", "not a JSON object"}},
        {R"({"interstitial": {"fill_rate": 2}, "rewarded": {"fill_rate": 0.5}})",
         {"my_ads.json", "interstitial.fill_rate"}},
        {R"({"banner_refresh_seconds": "often", "interstitial": {"load_latency_min": 5, "load_latency_max": 1}})",
         {"banner_refresh_seconds", "interstitial.load_latency_min"}},
        {R"({"rewarded": {"failures": {"Bogus": 1}}, "app_open": {"ecpm": -3}})",
         {"rewarded.failures", "app_open.ecpm"}},
        {R"({"interstitial": 5, "fill_rate": 0.5})", {"'interstitial' must be an object", "'fill_rate' is not"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LogCapture logs;
        const AdNetworkSettings s = AdNetworkSettings::Parse(c.text, "my_ads.json");
        // One error even where two keys are bad: the problems are gathered into a single message,
        // which the fragments below must all appear in.
        ASSERT_EQ(logs.Count(LogLevel::Error), 1);
        for (const char* fragment : c.named) EXPECT_TRUE(logs.Contains(fragment)) << fragment;
        EXPECT_EQ(s.of(AdFormat::Interstitial).fillRate, 1.0f);
        // A minimum of 5 over a maximum of 1 is rejected as a pair, so both ends return to their
        // defaults although each number alone could be valid.
        EXPECT_EQ(s.of(AdFormat::Interstitial).loadLatencyMin, defaults.of(AdFormat::Interstitial).loadLatencyMin);
        EXPECT_EQ(s.of(AdFormat::Interstitial).loadLatencyMax, defaults.of(AdFormat::Interstitial).loadLatencyMax);
        EXPECT_EQ(s.bannerRefreshSeconds, defaults.bannerRefreshSeconds);
        EXPECT_EQ(s.of(AdFormat::AppOpen).ecpm, defaults.of(AdFormat::AppOpen).ecpm);
        EXPECT_EQ(s.of(AdFormat::Rewarded).failures, defaults.of(AdFormat::Rewarded).failures);
    }
    // The good value beside a bad one is kept.
    LogCapture logs;
    // Index 2 is the case with interstitial fill 2 and rewarded fill 0.5, so a new case must not
    // be inserted before it.
    EXPECT_EQ(AdNetworkSettings::Parse(cases[2].text, "x").of(AdFormat::Rewarded).fillRate, 0.5f);
}

TEST(AdNetworkSettingsTest, AMalformedFileOnDiskIsReportedByItsPath) {
    testsupport::TempDir dir;
    const auto file = dir.path() / AdNetworkSettings::kFileName;
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load opens it.
    std::ofstream(file) << R"({"interstitial": {"fill_rate": "most"}})";
    LogCapture logs;
    const AdNetworkSettings s = AdNetworkSettings::Load(file);
    EXPECT_EQ(logs.Count(LogLevel::Error, file.string()), 1);
    EXPECT_EQ(s.of(AdFormat::Interstitial).fillRate, 1.0f);
}

TEST(AdNetworkSettingsTest, TheFillOverrideReachesEveryFormat) {
    AdNetworkSettings s;
    s.OverrideFillRate(0.5f);
    for (const auto& f : s.formats) EXPECT_EQ(f.fillRate, 0.5f);
    // A rate above 1 is clamped, so 7 ends as 1.
    s.OverrideFillRate(7.0f);
    for (const auto& f : s.formats) EXPECT_EQ(f.fillRate, 1.0f);
}

}  // namespace
