#include "game/core/ConfigAssets.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "engine/log/Log.h"

namespace ovorun {
namespace {

using nlohmann::json;

// A whole-number member of an asset: the range a sane value lies in and the value
// used when it is missing or refused. Checked in 64 bits before it is stored, so a
// value past int is refused, not narrowed.
template <typename Asset>
struct WholeField {
    const char* name;
    int Asset::*member;
    int min;
    int max;
    int fallback;
};

constexpr WholeField<PvGameSetting> kSettingNumbers[] = {
    // Shown in the version string and sent with analytics; store build codes stay far below.
    {"BuildVersion", &PvGameSetting::BuildVersion, 0, 1'000'000, 0},
    {"BundleVersion", &PvGameSetting::BundleVersion, 0, 10'000, 1},
};

constexpr WholeField<GameConfig> kConfigNumbers[] = {
    // The come-back reminder: from one minute to thirty days after the player leaves.
    {"MaxOfflineRemindMinute", &GameConfig::MaxOfflineRemindMinute, 1, 43'200, 720},
};

constexpr std::size_t kShownStringChars = 40;

std::optional<json> ReadObject(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        engine::Log::Error("Config asset '{}' can't be read; using defaults.", file.string());
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    json doc = json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Log::Error("Config asset '{}' is not a JSON object; using defaults.", file.string());
        return std::nullopt;
    }
    return doc;
}

// The value as a 64-bit whole number (saturated), or nothing when it is not a whole number.
std::optional<std::int64_t> WholeNumber(const json& value) {
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        constexpr auto top = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
        return static_cast<std::int64_t>(u > top ? top : u);
    }
    if (value.is_number_integer()) return value.get<std::int64_t>();
    return std::nullopt;
}

template <typename Asset, std::size_t N>
void ReadNumbers(const json& doc, const WholeField<Asset> (&fields)[N], Asset& asset,
                 const std::filesystem::path& file) {
    for (const WholeField<Asset>& field : fields) {
        int& out = asset.*field.member;
        out = field.fallback;
        auto it = doc.find(field.name);
        if (it == doc.end()) continue;
        const std::optional<std::int64_t> value = WholeNumber(*it);
        if (value && *value >= field.min && *value <= field.max) {
            out = static_cast<int>(*value);
            continue;
        }
        engine::Log::Warning("Config asset '{}': '{}' is {}, not a whole number from {} to {}; using {}.",
                             file.string(), field.name, DescribeAssetValue(*it), field.min, field.max,
                             field.fallback);
    }
}

void Read(const json& doc, const char* member, std::string& out, const std::filesystem::path& file) {
    auto it = doc.find(member);
    if (it == doc.end()) return;
    if (it->is_string()) {
        out = it->get<std::string>();
        return;
    }
    engine::Log::Warning("Config asset '{}': '{}' is {}, not a string; using \"{}\".", file.string(), member,
                         DescribeAssetValue(*it), out);
}

}  // namespace

std::string DescribeAssetValue(const json& value) {
    const auto shown = [](const json& v) { return v.dump(-1, ' ', false, json::error_handler_t::replace); };
    switch (value.type()) {
        case json::value_t::array:
            return fmt::format("an array of {} element{}", value.size(), value.size() == 1 ? "" : "s");
        case json::value_t::object:
            return fmt::format("an object of {} member{}", value.size(), value.size() == 1 ? "" : "s");
        case json::value_t::string: {
            const auto& text = value.get_ref<const std::string&>();
            if (text.size() <= kShownStringChars) return shown(value);
            return fmt::format("a string of {} bytes starting {}", text.size(),
                               shown(json(text.substr(0, kShownStringChars))));
        }
        case json::value_t::binary:
            return fmt::format("binary data of {} bytes", value.get_binary().size());
        case json::value_t::discarded:
            return "nothing";
        default:
            return shown(value);  // a number, a boolean or null: short by nature
    }
}

std::filesystem::path AssetFolder() {
    if (const char* dir = std::getenv("OVORUN_ASSETS"); dir && *dir) return dir;
    return OVORUN_ASSET_DIR;
}

PvGameSetting LoadGameSetting(const std::filesystem::path& file) {
    PvGameSetting s;
    auto doc = ReadObject(file);
    if (!doc) return s;
    Read(*doc, "GameVersion", s.GameVersion, file);
    ReadNumbers(*doc, kSettingNumbers, s, file);
    Read(*doc, "PackageName", s.PackageName, file);
    Read(*doc, "AppstoreID", s.AppstoreID, file);
    Read(*doc, "firebaseEventPrefix", s.firebaseEventPrefix, file);
    Read(*doc, "StoreHost", s.StoreHost, file);
    // Ad unit identifiers are secrets: they are not read from the shipped asset.
    for (const char* secret :
         {"InterAd", "RewardedAd", "BannerAd", "Aoa", "MaxSdkKey", "AttributionDevKey", "AttributionHost"}) {
        if (doc->contains(secret)) {
            engine::Log::Warning("Config asset '{}' holds '{}', a secret; it is ignored here.", file.string(), secret);
        }
    }
    return s;
}

GameConfig LoadGameConfig(const std::filesystem::path& file) {
    GameConfig c;
    auto doc = ReadObject(file);
    if (!doc) return c;
    ReadNumbers(*doc, kConfigNumbers, c, file);
    return c;
}

}  // namespace ovorun
