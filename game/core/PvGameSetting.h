#pragma once
// The app settings asset: versions, package name, ad unit identifiers, the
// analytics event prefix and the store's host. Defaults are the constructor's;
// real values come from assets/game_settings.json. Ad unit identifiers are
// secrets and never ship in the repository: they stay empty here and are
// filled from the player's own settings file by LoadServiceSecrets
// (game/core/ServiceSecrets.h), with the SDK keys below.

#include <string>

namespace ovorun {

struct PvGameSetting {
    std::string GameVersion = "1.0";
    int BuildVersion = 0;
    int BundleVersion = 1;
    std::string PackageName = "com.ovorun.game";
    std::string AppstoreID;
    std::string InterAd;
    std::string RewardedAd;
    std::string BannerAd;
    std::string Aoa;
    // The mediation SDK's key, the attribution SDK's developer key and its host (secrets, as above).
    std::string MaxSdkKey;
    std::string AttributionDevKey;
    std::string AttributionHost;
    std::string firebaseEventPrefix = "Ovorun";
    // Scheme and host of the store whose app-details page the rating popup opens.
    std::string StoreHost = "https://play.google.com";
};

// The game configuration asset.
struct GameConfig {
    int MaxOfflineRemindMinute = 720;
};

}  // namespace ovorun
