#pragma once
// `ovorun --report [--data-dir D]`: what the local analytics log of a data
// folder (analytics.jsonl, engine/services/EventLog.h) says about the play in
// it: sessions, levels started, won and lost per level, and per ad format and
// per placement the requests, loads, fills, displays, paid impressions and
// revenue. A malformed line is counted and skipped; the first one is named in
// one logged error.

#include <filesystem>
#include <istream>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace ovorun::app {

struct AnalyticsReport {
    struct Level {
        int started = 0;
        int won = 0;
        int lost = 0;
    };
    struct Format {
        int loadRequests = 0;
        int fills = 0;
        int loadFailures = 0;
        int displayed = 0;
        int paidImpressions = 0;
        double revenue = 0.0;
    };
    struct Placement {
        int requests = 0;
        int shown = 0;  // requests that put an ad on screen
        int paidImpressions = 0;
        double revenue = 0.0;
    };

    int64_t lines = 0;
    int64_t malformed = 0;
    int sessions = 0;
    int events = 0;  // analytics events (kind "event")
    int userProperties = 0;
    int attributionEvents = 0;
    std::map<int, Level> levels;
    std::map<std::string, Format, std::less<>> formats;  // "interstitial", "rewarded", "banner", "app_open"
    // By (format, placement), the placement without the ad manager's "Inter_"/"Reward_" prefix.
    std::map<std::pair<std::string, std::string>, Placement, std::less<>> placements;
    double revenue = 0.0;
};

// Reads a log; `source` names it in the error about malformed lines.
AnalyticsReport ReadAnalyticsLog(std::istream& in, std::string_view source);
// The report as printed: a few aligned tables.
std::string FormatReport(const AnalyticsReport& report, std::string_view source);
// Prints the report of `dataFolder`'s log; 0, or 1 when there is no log to read (said why).
int RunReport(const std::filesystem::path& dataFolder);

}  // namespace ovorun::app
