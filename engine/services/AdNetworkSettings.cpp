/*
 * Turns the text of a JSON settings file into a full set of ad network settings, where a value
 * starts at its default and is replaced only by a well-formed one. Load reads the file and hands
 * its text to Parse, which walks the top-level keys and lets ReadFormat do the same for each
 * format's object. The helpers share one Problems list and add to it instead of stopping, so a bad
 * key does not end the reading, and Parse logs the lot in one line. Unknown keys are named there
 * too.
 */
#include "engine/services/AdNetworkSettings.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <system_error>

#include "engine/log/Log.h"

namespace engine {
namespace {

using nlohmann::json;

// Every AdFormat, for the loops in Parse: a format missing here would not be read, and its key
// would be reported as unknown.
constexpr AdFormat kAllFormats[] = {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::RewardedInterstitial,
                                    AdFormat::AppOpen, AdFormat::Banner};
// The codes an unfilled load may give; display codes belong to showing.
constexpr AdErrorCode kLoadFailures[] = {AdErrorCode::NoFill, AdErrorCode::NetworkError,
                                         AdErrorCode::NetworkTimeout, AdErrorCode::NoNetwork,
                                         AdErrorCode::Unspecified};

// What went wrong in the file, gathered so that it is reported in one error.
class Problems {
public:
    void Add(std::string text) { list_.push_back(std::move(text)); }
    bool empty() const { return list_.empty(); }
    std::string Joined() const {
        std::string out;
        for (const std::string& p : list_) out += (out.empty() ? "" : "; ") + p;
        return out;
    }

private:
    std::vector<std::string> list_;
};

// Gives nothing both for an absent key and for an unusable value, but only the second adds a
// problem. Both ends of the range are accepted. The type test has to come first, because
// get<double>() throws on a string or an object.
std::optional<double> Number(const json& parent, std::string_view key, std::string_view path, double low,
                             double high, Problems& problems) {
    const auto it = parent.find(key);
    if (it == parent.end()) return std::nullopt;
    if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < low ||
        it->get<double>() > high) {
        problems.Add(fmt::format("'{}' must be a number from {} to {} (got {})", path, low, high, it->dump()));
        return std::nullopt;
    }
    return it->get<double>();
}

// Writes out only on success, so the caller's default survives a missing or bad value. The path is
// for the message alone: "rewarded.fill_rate" with a prefix, plain "init_seconds_min" without.
void ReadFloat(const json& parent, std::string_view key, std::string_view prefix, double low, double high,
               float& out, Problems& problems) {
    const std::string path = prefix.empty() ? std::string(key) : fmt::format("{}.{}", prefix, key);
    if (auto v = Number(parent, key, path, low, high, problems)) out = static_cast<float>(*v);
}

// Looks only through the load failures, so a display code such as "FullscreenAdNotReady" is
// refused like any unknown name. The match is exact, case included.
std::optional<AdErrorCode> LoadFailureNamed(std::string_view name) {
    for (AdErrorCode code : kLoadFailures)
        if (AdErrorName(code) == name) return code;
    return std::nullopt;
}

std::string LoadFailureNames() {
    std::string names;
    for (AdErrorCode code : kLoadFailures) names += (names.empty() ? "" : ", ") + std::string(AdErrorName(code));
    return names;
}

void ReadFormat(const json& doc, AdFormat format, AdFormatSettings& out, Problems& problems) {
    const std::string_view key = AdFormatKey(format);
    const auto it = doc.find(key);
    if (it == doc.end()) return;
    if (!it->is_object()) {
        problems.Add(fmt::format("'{}' must be an object of that format's settings", key));
        return;
    }
    const json& f = *it;
    // Copied before any read, as out is overwritten in place and the latency pair may have to go
    // back.
    const AdFormatSettings defaults = out;
    ReadFloat(f, "fill_rate", key, 0.0, 1.0, out.fillRate, problems);
    ReadFloat(f, "load_latency_min", key, 0.0, 600.0, out.loadLatencyMin, problems);
    ReadFloat(f, "load_latency_max", key, 0.0, 600.0, out.loadLatencyMax, problems);
    // Checked after both reads, since one key alone can cross the other's default: an interstitial
    // minimum of 3 with no maximum meets the default 2, and the pair goes back to 0.5 and 2.
    if (out.loadLatencyMin > out.loadLatencyMax) {
        problems.Add(fmt::format("'{0}.load_latency_min' ({1}) is above '{0}.load_latency_max' ({2})", key,
                                 out.loadLatencyMin, out.loadLatencyMax));
        out.loadLatencyMin = defaults.loadLatencyMin;
        out.loadLatencyMax = defaults.loadLatencyMax;
    }
    if (auto v = Number(f, "ecpm", fmt::format("{}.ecpm", key), 0.0, 10000.0, problems)) out.ecpm = *v;
    ReadFloat(f, "duration", key, 0.5, 600.0, out.duration, problems);
    // The map replaces the default list as a whole: {"NoNetwork": 1} leaves NoNetwork as the only
    // failure. One bad entry rejects all of it, and an empty map counts as bad, so the list keeps
    // at least one entry.
    if (const auto fit = f.find("failures"); fit != f.end()) {
        std::vector<std::pair<AdErrorCode, float>> failures;
        bool bad = !fit->is_object() || fit->empty();
        if (!bad) {
            for (const auto& [name, weight] : fit->items()) {
                const std::optional<AdErrorCode> code = LoadFailureNamed(name);
                if (!code || !weight.is_number() || !std::isfinite(weight.get<double>()) ||
                    weight.get<double>() <= 0.0) {
                    bad = true;
                    break;
                }
                failures.emplace_back(*code, weight.get<float>());
            }
        }
        if (bad)
            problems.Add(fmt::format("'{}.failures' must map failure codes ({}) to weights above 0 (got {})", key,
                                     LoadFailureNames(), fit->dump()));
        else
            out.failures = std::move(failures);
    }
    for (const auto& [name, value] : f.items())
        if (name != "fill_rate" && name != "load_latency_min" && name != "load_latency_max" && name != "ecpm" &&
            name != "duration" && name != "failures")
            problems.Add(fmt::format("'{}.{}' is not a setting (ignored)", key, name));
}

}  // namespace

std::string_view AdFormatKey(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
        case AdFormat::RewardedInterstitial: return "rewarded_interstitial";
        case AdFormat::AppOpen: return "app_open";
        case AdFormat::Banner: return "banner";
    }
    return "interstitial";
}

std::array<AdFormatSettings, AdNetworkSettings::kFormats> AdNetworkSettings::DefaultFormats() {
    // Unfilled loads are mostly no-fill, now and then the network: what a live waterfall reports.
    const std::vector<std::pair<AdErrorCode, float>> failures = {
        {AdErrorCode::NoFill, 8.0f}, {AdErrorCode::NetworkTimeout, 1.0f}, {AdErrorCode::NetworkError, 1.0f}};
    std::array<AdFormatSettings, kFormats> f;
    f[static_cast<size_t>(AdFormat::Interstitial)] = {1.0f, 0.5f, 2.0f, failures, 8.0, 5.0f};
    f[static_cast<size_t>(AdFormat::Rewarded)] = {1.0f, 0.8f, 2.5f, failures, 14.0, 15.0f};
    f[static_cast<size_t>(AdFormat::RewardedInterstitial)] = {1.0f, 0.8f, 2.5f, failures, 10.0, 10.0f};
    f[static_cast<size_t>(AdFormat::AppOpen)] = {1.0f, 0.4f, 1.2f, failures, 6.0, 2.0f};
    f[static_cast<size_t>(AdFormat::Banner)] = {1.0f, 0.3f, 1.0f, failures, 0.6, 0.5f};
    return f;
}

void AdNetworkSettings::OverrideFillRate(float rate) {
    // A NaN would pass through clamp, so anything not finite becomes 1; otherwise 1.4 gives 1 and
    // -0.2 gives 0.
    const float r = std::isfinite(rate) ? std::clamp(rate, 0.0f, 1.0f) : 1.0f;
    for (AdFormatSettings& f : formats) f.fillRate = r;
}

AdNetworkSettings AdNetworkSettings::Parse(std::string_view text, std::string_view fileName) {
    AdNetworkSettings settings;
    // The false turns exceptions off: broken text gives a discarded value, tested below, instead
    // of a throw.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error("Ad network settings '{}' {}; every ad fills with the default settings.", fileName,
                   doc.is_discarded() ? "is not valid JSON" : "is not a JSON object");
        return settings;
    }
    Problems problems;
    if (const auto it = doc.find("country_code"); it != doc.end()) {
        if (it->is_string() && it->get<std::string>().size() == 2)
            settings.countryCode = it->get<std::string>();
        else
            problems.Add(fmt::format("'country_code' must be a two-letter code (got {})", it->dump()));
    }
    ReadFloat(doc, "init_seconds_min", "", 0.0, 60.0, settings.initSecondsMin, problems);
    ReadFloat(doc, "init_seconds_max", "", 0.0, 60.0, settings.initSecondsMax, problems);
    if (settings.initSecondsMin > settings.initSecondsMax) {
        problems.Add("'init_seconds_min' is above 'init_seconds_max'");
        settings.initSecondsMin = AdNetworkSettings{}.initSecondsMin;
        settings.initSecondsMax = AdNetworkSettings{}.initSecondsMax;
    }
    ReadFloat(doc, "banner_refresh_seconds", "", 5.0, 3600.0, settings.bannerRefreshSeconds, problems);
    ReadFloat(doc, "display_failure_rate", "", 0.0, 1.0, settings.displayFailureRate, problems);
    for (AdFormat format : kAllFormats) ReadFormat(doc, format, settings.of(format), problems);
    for (const auto& [name, value] : doc.items()) {
        // These names repeat the keys read above; one read there but missing here would be applied
        // and still reported as ignored.
        bool known = name == "country_code" || name == "init_seconds_min" || name == "init_seconds_max" ||
                     name == "banner_refresh_seconds" || name == "display_failure_rate";
        for (AdFormat format : kAllFormats) known = known || name == AdFormatKey(format);
        if (!known) problems.Add(fmt::format("'{}' is not a setting (ignored)", name));
    }
    if (!problems.empty())
        Log::Error("Ad network settings '{}': {}; those take their defaults.", fileName, problems.Joined());
    return settings;
}

AdNetworkSettings AdNetworkSettings::Load(const std::filesystem::path& file) {
    // With an error code, exists does not throw; a failed check gives false and counts as an
    // absent file, which yields the defaults without a log line.
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return {};
    std::ifstream in(file);
    std::stringstream text;
    if (in) text << in.rdbuf();
    if (!in) {
        Log::Error("Ad network settings '{}' can't be read; every ad fills with the default settings.",
                   file.string());
        return {};
    }
    return Parse(text.str(), file.string());
}

}  // namespace engine
