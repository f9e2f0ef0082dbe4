#include "game/core/ConfigAssets.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/log/Log.h"

namespace ovorun {
namespace {

using nlohmann::json;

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

void Read(const json& doc, const char* member, std::string& out, const std::filesystem::path& file) {
    auto it = doc.find(member);
    if (it == doc.end()) return;
    if (it->is_string()) out = it->get<std::string>();
    else engine::Log::Error("Config asset '{}': '{}' must be a string; keeping \"{}\".", file.string(), member, out);
}

void Read(const json& doc, const char* member, int& out, const std::filesystem::path& file) {
    auto it = doc.find(member);
    if (it == doc.end()) return;
    if (it->is_number_integer()) out = it->get<int>();
    else engine::Log::Error("Config asset '{}': '{}' must be an integer; keeping {}.", file.string(), member, out);
}

}  // namespace

std::filesystem::path AssetFolder() {
    if (const char* dir = std::getenv("OVORUN_ASSETS"); dir && *dir) return dir;
    return OVORUN_ASSET_DIR;
}

PvGameSetting LoadGameSetting(const std::filesystem::path& file) {
    PvGameSetting s;
    auto doc = ReadObject(file);
    if (!doc) return s;
    Read(*doc, "GameVersion", s.GameVersion, file);
    Read(*doc, "BuildVersion", s.BuildVersion, file);
    Read(*doc, "BundleVersion", s.BundleVersion, file);
    Read(*doc, "PackageName", s.PackageName, file);
    Read(*doc, "AppstoreID", s.AppstoreID, file);
    Read(*doc, "firebaseEventPrefix", s.firebaseEventPrefix, file);
    Read(*doc, "StoreHost", s.StoreHost, file);
    // Ad unit identifiers are secrets: they are not read from the shipped asset.
    for (const char* secret : {"InterAd", "RewardedAd", "BannerAd", "Aoa"}) {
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
    Read(*doc, "MaxOfflineRemindMinute", c.MaxOfflineRemindMinute, file);
    return c;
}

}  // namespace ovorun
