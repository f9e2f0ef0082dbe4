#pragma once
// The screens' door to advertising: the banner, interstitials and rewarded
// videos by placement name. The ad stack provides the services below; until
// it does, a banner or an interstitial is only reported to observers (the
// trace) and a rewarded request grants its reward at once, so every rewarded
// action stays playable.

#include <string_view>

#include "engine/core/Delegate.h"

namespace ovorun {

// Called when a rewarded video has paid out; the value is the status code of the ad stack.
using RewardCallback = engine::Delegate<void(int)>;

class BannerAds {
public:
    virtual ~BannerAds() = default;
    virtual void ShowBanner(int id) = 0;
};

class RewardedAds {
public:
    virtual ~RewardedAds() = default;
    virtual void ShowAdsReward(RewardCallback onRewarded, std::string_view placement) = 0;
};

class AdManager {
public:
    static void ShowBanner(int id);
    static void ShowInterstitial(std::string_view placement, int id = 0);
    static void ShowAdsReward(RewardCallback onRewarded, std::string_view placement);
};

}  // namespace ovorun
