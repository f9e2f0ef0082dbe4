/*
 * Finds the player's settings file and copies its secrets into a PvGameSetting, falling back to
 * local placeholders field by field. One table, kSecrets, ties each JSON member name to the field
 * it fills and its placeholder; both the reset and the read loop walk it. The placeholders go in
 * first, so an early return still leaves a complete set. Problems are logged with the file path,
 * and a bad member by name.
 */
#include "game/core/ServiceSecrets.h"

#include <array>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/log/Log.h"

namespace ovorun {
namespace {

struct SecretField {
    const char* name;
    std::string PvGameSetting::*member;
    const char* placeholder;  // accepted by the local services
};

// The array size is spelled out, so a new secret needs the 7 raised along with its row.
constexpr std::array<SecretField, 7> kSecrets{{
    {"InterAd", &PvGameSetting::InterAd, "local-inter"},
    {"RewardedAd", &PvGameSetting::RewardedAd, "local-rewarded"},
    {"BannerAd", &PvGameSetting::BannerAd, "local-banner"},
    {"Aoa", &PvGameSetting::Aoa, "local-aoa"},
    {"MaxSdkKey", &PvGameSetting::MaxSdkKey, "local-sdk-key"},
    {"AttributionDevKey", &PvGameSetting::AttributionDevKey, "local-dev-key"},
    {"AttributionHost", &PvGameSetting::AttributionHost, "attribution.local"},
}};

void UsePlaceholders(PvGameSetting& setting) {
    for (const SecretField& f : kSecrets) setting.*f.member = f.placeholder;
}

}  // namespace

std::filesystem::path ServiceSecretsFile() {
    // An empty variable counts as unset; a set one is returned as it stands, whether or not the
    // file exists.
    if (const char* file = std::getenv("OVORUN_SERVICES"); file && *file) return file;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config) {
        std::filesystem::path dir(config);
        if (dir.is_absolute()) return dir / "ovorun" / "services.json";
    }
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".config" / "ovorun" / "services.json";
    return "services.json";
}

void LoadServiceSecrets(PvGameSetting& setting, const std::filesystem::path& file) {
    UsePlaceholders(setting);
    std::error_code ec;
    // With an error_code a failed check does not throw: it returns false and is handled as an
    // absent file.
    if (!std::filesystem::exists(file, ec)) {
        engine::Log::Info("No services file '{}': the local services run on placeholder ids.", file.string());
        return;
    }
    std::ifstream in(file);
    std::stringstream text;
    if (in) text << in.rdbuf();
    // The false turns off parse exceptions: malformed text, an empty file included, comes back as
    // a discarded value, caught below.
    const nlohmann::json doc = in ? nlohmann::json::parse(text.str(), nullptr, false) : nlohmann::json();
    if (!in || doc.is_discarded() || !doc.is_object()) {
        engine::Log::Error("Services file '{}' {}; the services run on placeholder ids.", file.string(),
                           in ? "is not a JSON object" : "can't be read");
        return;
    }
    for (const SecretField& f : kSecrets) {
        const auto it = doc.find(f.name);
        if (it == doc.end()) continue;
        if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
            // The value itself is a secret: only its name is told.
            engine::Log::Warning("Services file '{}': '{}' is not a non-empty string; using its placeholder.",
                                 file.string(), f.name);
            continue;
        }
        setting.*f.member = it->get<std::string>();
    }
}

}  // namespace ovorun
