#pragma once
// How the local ad network behaves, per format: how often a load fills, how
// long it takes, which failure codes an unfilled load gives (weighted), what an
// impression pays (eCPM: US dollars per thousand impressions) and how long a
// full-screen ad stays up before it may be closed (the interstitial's
// countdown, the rewarded video's length, the app-open splash's wait).
// Read from ad_network.json in the data folder; without the file every ad
// fills. A bad value is reported once per file, naming the key, and takes its
// default; the rest of the file still counts.
//
//   { "country_code": "US", "init_seconds_min": 0.2, "init_seconds_max": 0.6,
//     "banner_refresh_seconds": 30, "display_failure_rate": 0,
//     "interstitial": { "fill_rate": 0.9, "load_latency_min": 0.5, "load_latency_max": 2,
//                       "failures": { "NoFill": 8, "NetworkTimeout": 1 }, "ecpm": 8, "duration": 5 },
//     "rewarded": {...}, "rewarded_interstitial": {...}, "app_open": {...}, "banner": {...} }

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/services/AdMediation.h"

namespace engine {

struct AdFormatSettings {
    float fillRate = 1.0f;                  // 0..1: share of loads that fill
    float loadLatencyMin = 0.5f;            // seconds, min <= max
    float loadLatencyMax = 2.0f;
    std::vector<std::pair<AdErrorCode, float>> failures;  // code, weight > 0 (at least one)
    double ecpm = 5.0;                      // US dollars per thousand impressions
    float duration = 5.0f;                  // seconds before the viewer may close (full-screen formats)
};

struct AdNetworkSettings {
    static constexpr const char* kFileName = "ad_network.json";
    static constexpr size_t kFormats = 5;

    std::string countryCode = "US";
    float initSecondsMin = 0.2f;
    float initSecondsMax = 0.6f;
    float bannerRefreshSeconds = 30.0f;  // a shown banner pays again this often
    float displayFailureRate = 0.0f;     // 0..1: share of shows of a ready ad that fail
    std::array<AdFormatSettings, kFormats> formats = DefaultFormats();

    AdFormatSettings& of(AdFormat format) { return formats[static_cast<size_t>(format)]; }
    const AdFormatSettings& of(AdFormat format) const { return formats[static_cast<size_t>(format)]; }

    // Every format's fill rate (--ad-fill), clamped to 0..1.
    void OverrideFillRate(float rate);

    static std::array<AdFormatSettings, kFormats> DefaultFormats();
    // The file's settings; the defaults when it is absent. Logs one error for a
    // file that can't be read or parsed, or that holds bad values.
    static AdNetworkSettings Load(const std::filesystem::path& file);
    // The same from the file's text; `fileName` names it in the error.
    static AdNetworkSettings Parse(std::string_view text, std::string_view fileName);
};

// The key of a format in the settings file ("interstitial", "app_open").
std::string_view AdFormatKey(AdFormat format);

}  // namespace engine
