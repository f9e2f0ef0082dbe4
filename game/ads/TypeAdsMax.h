#pragma once
// Which ad formats the game uses (flags; the mediation adapter's TypeAdsUse).

namespace ovorun {

enum class TypeAdsMax : int {
    None = 0,
    Inter = 1,         // interstitial events and revenue are handled
    Banner = 2,        // the banner is created; its revenue is handled
    Reward = 4,        // rewarded-video events and revenue are handled
    Inter_Reward = 8,  // a rewarded interstitial is the fallback of a missing video (unfinished: never ready)
    MRec = 16,         // a medium rectangle is created
};

constexpr TypeAdsMax operator|(TypeAdsMax a, TypeAdsMax b) {
    return static_cast<TypeAdsMax>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(TypeAdsMax set, TypeAdsMax flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

}  // namespace ovorun
