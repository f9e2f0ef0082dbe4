#include "game/analytics/AnalyticsRevenueAds.h"

#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <optional>

#include "engine/core/DecimalText.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/services/Analytics.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/DateTime.h"
#include "game/services/RemoteConfigManager.h"

namespace ovorun {

namespace {

struct RevenueRules {
    float minValue = 0.1f;
    int maxDays = 1;
};

RevenueRules Rules() {
    RevenueRules rules;
    if (RemoteConfigManager::HasInstance()) {
        const RemoteConfigManager* remote = RemoteConfigManager::Instance();
        rules.minValue = remote->min_value_revenue;
        rules.maxDays = remote->config_max_day_send_revenue;
    }
    return rules;
}

size_t Index(RevenueAdFormat format) {
    const auto i = static_cast<size_t>(format);
    return i < 3 ? i : 0;
}

// The stored keys of a format, made once: a banner's refreshes report mid-run.
struct FormatKeys {
    std::string revenue;
    std::string time;
};

const FormatKeys& Keys(RevenueAdFormat format) {
    static const std::array<FormatKeys, 3> keys = [] {
        std::array<FormatKeys, 3> made;
        for (const RevenueAdFormat f :
             {RevenueAdFormat::interstitial, RevenueAdFormat::video_rewarded, RevenueAdFormat::banner}) {
            made[static_cast<size_t>(f)].revenue =
                std::string(AnalyticsRevenueAds::kRevenueKeyPrefix) + std::string(ToString(f));
            made[static_cast<size_t>(f)].time =
                std::string(AnalyticsRevenueAds::kTimeKeyPrefix) + std::string(ToString(f));
        }
        return made;
    }();
    return keys[Index(format)];
}

// The accumulated revenue, 0 when absent. A value that is not a finite,
// non-negative number is reported and read as 0; the next store replaces it.
float StoredRevenue(const engine::KeyValueStore& store, const std::string& key) {
    if (!store.HasKey(key)) return 0.0f;
    float value = store.GetFloat(key, NAN);
    if (std::isnan(value)) {
        // Stored under another type: accept a number written as text or as an int.
        const std::string raw = store.GetRaw(key).value_or("");
        const char* end = raw.data() + raw.size();
        double read = NAN;
        const auto [at, ec] = engine::ReadDecimal(raw.data(), end, read);
        value = ec == std::errc() && at == end ? static_cast<float>(read) : NAN;
    }
    if (!std::isfinite(value) || value < 0.0f) {
        engine::Log::Error("Ad revenue: the stored '{}' is not a revenue ('{}'); counting from 0.", key,
                           store.GetRaw(key).value_or(""));
        return 0.0f;
    }
    return value;
}

// What has accumulated since each format's last threshold event, as this
// engine's run knows it: read from the store at the format's first impression,
// written back by Persist and with every threshold event. A banner pays in the
// middle of a run, whose frames allocate nothing, and a store write there
// would (a new pending entry once the store has committed the last one).
struct Accumulated {
    uint64_t epoch = 0;  // the engine these belong to
    std::array<float, 3> sum{};
    std::array<bool, 3> read{};
    std::array<bool, 3> unsaved{};
};

// Frame thread only; a new engine (a restart, the next test) starts afresh.
Accumulated& Sums() {
    static Accumulated sums;
    const uint64_t epoch = engine::Engine::Current().epoch();
    if (sums.epoch != epoch) sums = Accumulated{.epoch = epoch};
    return sums;
}

// At least `days` have passed from the midnight that began `then`'s calendar
// day (in its own UTC offset) to `now`.
bool DaysSinceMidnight(const DateTime& then, const DateTime& now, int days) {
    using namespace std::chrono;
    const minutes offset(then.offsetMinutes());
    const auto midnight = floor<std::chrono::days>(then.instant() + offset) - offset;
    return now.instant() - midnight >= std::chrono::days(days);
}

// The day condition for the time stored under `key`: measured from now when
// none is stored yet, false for an empty text, and true for a value that does
// not read as a date-time, so that the damaged value is replaced.
bool DayCondition(const engine::KeyValueStore& store, const std::string& key, const DateTime& now, int days) {
    if (!store.HasKey(key)) return DaysSinceMidnight(now, now, days);
    // The frame thread's scratch: a banner's refresh reads the text mid-run without allocating.
    static std::string text;
    if (!store.ReadString(key, text)) {
        engine::Log::Error(
            "Ad revenue: the stored '{}' is not a date-time text ('{}'); sending the threshold event.", key,
            store.GetRaw(key).value_or(""));
        return true;
    }
    if (text.empty()) return false;
    const std::optional<DateTime> then = DateTime::Parse(text);
    if (!then) {
        engine::Log::Error(
            "Ad revenue: the stored '{}' ('{}') does not read as a date-time; sending the threshold "
            "event.",
            key, text);
        return true;
    }
    return DaysSinceMidnight(*then, now, days);
}

void Send(std::string_view eventName, const ImpressionData& data, double value) {
    if (!engine::Engine::HasCurrent()) return;
    engine::Analytics* analytics = engine::Engine::Current().Service<engine::Analytics>();
    if (!analytics) return;
    const std::array<engine::AnalyticsParameter, 8> parameters{{
        {"ad_platform", std::string_view("applovin")},
        {"ad_source", std::string_view(data.NetworkName)},
        {"ad_unit_name", std::string_view(data.AdUnitIdentifier)},
        {"currency", std::string_view("USD")},
        {"value", value},
        {"placement", std::string_view(data.Placement)},
        {"country_code", std::string_view(data.CountryCode)},
        {"ad_format", std::string_view(data.AdFormat)},
    }};
    analytics->LogEvent(eventName, parameters);
}

}  // namespace

std::string_view ToString(RevenueAdFormat format) {
    switch (format) {
        case RevenueAdFormat::interstitial:
            return "interstitial";
        case RevenueAdFormat::video_rewarded:
            return "video_rewarded";
        case RevenueAdFormat::banner:
            return "banner";
    }
    return "interstitial";
}

void AnalyticsRevenueAds::SendEvent(const ImpressionData& data, RevenueAdFormat type) {
    Send(kRealtimeEvent, data, data.Revenue);

    if (!engine::Engine::HasCurrent()) return;
    engine::KeyValueStore* store = engine::Engine::Current().store();
    if (!store) return;  // no store (already logged): nothing can accumulate
    const RevenueRules rules = Rules();
    const DateTime now = DateTime::Now();
    const std::string& revenueKey = Keys(type).revenue;
    const std::string& timeKey = Keys(type).time;

    Accumulated& sums = Sums();
    const size_t i = Index(type);
    if (!sums.read[i]) {
        sums.sum[i] = StoredRevenue(*store, revenueKey);
        sums.read[i] = true;
    }
    const float cache = sums.sum[i];
    const double rev = data.Revenue;
    if (cache + rev < rules.minValue && !DayCondition(*store, timeKey, now, rules.maxDays)) {
        sums.sum[i] = static_cast<float>(cache + rev);  // single precision, as stored
        sums.unsaved[i] = true;
        return;
    }
    Send(kThresholdEvent, data, cache + rev);
    sums.sum[i] = 0.0f;
    sums.unsaved[i] = false;
    store->SetFloat(revenueKey, 0.0f);
    store->SetString(timeKey, now.ToIsoString());
    store->Save();
}

void AnalyticsRevenueAds::Persist() {
    if (!engine::Engine::HasCurrent()) return;
    Accumulated& sums = Sums();
    if (sums.unsaved == std::array<bool, 3>{}) return;  // nothing new: the store is not even opened
    engine::KeyValueStore* store = engine::Engine::Current().store();
    if (!store) return;
    bool wrote = false;
    for (const RevenueAdFormat f :
         {RevenueAdFormat::interstitial, RevenueAdFormat::video_rewarded, RevenueAdFormat::banner}) {
        const size_t i = Index(f);
        if (!sums.unsaved[i]) continue;
        store->SetFloat(Keys(f).revenue, sums.sum[i]);
        sums.unsaved[i] = false;
        wrote = true;
    }
    if (wrote) store->Save();
}

}  // namespace ovorun
