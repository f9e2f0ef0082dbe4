#pragma once
// What a rewarded request turned into (AdManager::ShowAdsReward). Screens
// ignore it; the trace records it.

#include <string_view>

namespace ovorun {

enum class RewardAdStatus {
    NoInternet = 0,                   // no network: nothing shown, no reward
    ShowVideoReward = 1,              // a rewarded video started, or ads are off and the reward was paid
    ShowInterstitialReward = 2,       // no video ready: the fallback interstitial started instead
    NoVideoNoInterstitialReward = 3,  // nothing ready: the player was told to try later
};

constexpr std::string_view ToString(RewardAdStatus status) {
    switch (status) {
        case RewardAdStatus::NoInternet: return "NoInternet";
        case RewardAdStatus::ShowVideoReward: return "ShowVideoReward";
        case RewardAdStatus::ShowInterstitialReward: return "ShowInterstitialReward";
        case RewardAdStatus::NoVideoNoInterstitialReward: return "NoVideoNoInterstitialReward";
    }
    return "Unknown";
}

}  // namespace ovorun
