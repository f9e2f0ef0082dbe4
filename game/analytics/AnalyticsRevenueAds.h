#pragma once
// Turns each paid ad impression into two analytics events: the real-time
// "ad_impression_sorvane" with the impression's revenue, and the threshold
// "ad_impression_threshold", sent once the revenue accumulated for the ad's
// format reaches the remote configuration's `min_value_revenue`, or at the
// first impression of that format `config_max_day_send_revenue` days after
// the midnight before the last threshold event. Both go straight to the
// analytics service: no prefix, no readiness check. Called by the mediation
// adapter for every paid impression, on the frame thread.
//
// State per format lives in the key-value store: "revenueAd" + format name
// (float, accumulated since the last threshold event) and
// "time_login_check_rev" + format name (the local date and time of the last
// threshold event, written as DateTime's ISO 8601 text with the UTC offset,
// "2026-01-01T00:00:12.0000000+01:00", which reads back unchanged). The sum
// is read at a format's first impression of the run and written back by
// Persist and with each threshold event.

#include <cstdint>
#include <string>
#include <string_view>

namespace ovorun {

// One paid impression as the mediation SDK reports it.
struct ImpressionData {
    std::string CountryCode;
    std::string NetworkName;
    std::string AdUnitIdentifier;
    std::string Placement;
    double Revenue = 0.0;  // US dollars
    std::string AdFormat;  // "interstitial", "video_reward" or "banner"
};

// The ad format of the revenue report; its names end the stored keys.
enum class RevenueAdFormat { interstitial = 0, video_rewarded = 1, banner = 2 };

std::string_view ToString(RevenueAdFormat format);

class AnalyticsRevenueAds {
public:
    static constexpr std::string_view kRevenueKeyPrefix = "revenueAd";
    static constexpr std::string_view kTimeKeyPrefix = "time_login_check_rev";
    static constexpr std::string_view kRealtimeEvent = "ad_impression_sorvane";
    static constexpr std::string_view kThresholdEvent = "ad_impression_threshold";

    // The real-time report, then the threshold report, for one impression.
    static void SendEvent(const ImpressionData& data, RevenueAdFormat type);
    // Writes the sums accumulated since the last call to the store (and saves):
    // an impression under the threshold changes them in memory only, so that a
    // banner's refresh mid-run does no store work. AnalyticManager calls it when
    // the app goes to the background or quits.
    static void Persist();
};

}  // namespace ovorun
