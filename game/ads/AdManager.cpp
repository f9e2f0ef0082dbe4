#include "game/ads/AdManager.h"

#include "engine/core/Engine.h"
#include "game/core/CoreServices.h"

namespace ovorun {

void AdManager::ShowBanner(int id) {
    if (!engine::Engine::HasCurrent()) return;
    if (auto* banner = engine::Engine::Current().Service<BannerAds>()) banner->ShowBanner(id);
}

void AdManager::ShowInterstitial(std::string_view placement, int id) {
    if (!engine::Engine::HasCurrent()) return;
    engine::Engine::Current().Notify<InterstitialAds>(
        [placement, id](InterstitialAds& ads) { ads.ShowInterstitial(placement, id); });
}

void AdManager::ShowAdsReward(RewardCallback onRewarded, std::string_view placement) {
    if (!engine::Engine::HasCurrent()) return;
    if (auto* ads = engine::Engine::Current().Service<RewardedAds>()) {
        ads->ShowAdsReward(onRewarded, placement);
        return;
    }
    // No ad stack yet: the reward is the player's at once.
    if (onRewarded && onRewarded.TargetAlive()) onRewarded(0);
}

}  // namespace ovorun
