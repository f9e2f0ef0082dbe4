#pragma once
// The outside services' secrets (ad unit identifiers, the mediation SDK key,
// the attribution developer key and host) come from the player's own settings
// file, never from the repository: $OVORUN_SERVICES when set, else
// $XDG_CONFIG_HOME/ovorun/services.json (when absolute), else
// ~/.config/ovorun/services.json. A JSON object whose string members are named
// as the PvGameSetting fields:
//   {"InterAd": "...", "RewardedAd": "...", "BannerAd": "...", "Aoa": "...",
//    "MaxSdkKey": "...", "AttributionDevKey": "...", "AttributionHost": "..."}
// Values are never logged.

#include <filesystem>

#include "game/core/PvGameSetting.h"

namespace ovorun {

// Where LoadServiceSecrets looks.
std::filesystem::path ServiceSecretsFile();

// Fills the secret fields of `setting` from `file`. Absent file: the local
// placeholders ("local-inter"...), which the local services accept. A file that
// can't be read or parsed, or is not an object: one clear error, placeholders.
// A member missing or not a string keeps its placeholder (one warning naming it).
void LoadServiceSecrets(PvGameSetting& setting, const std::filesystem::path& file = ServiceSecretsFile());

}  // namespace ovorun
