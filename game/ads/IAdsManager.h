#pragma once
// The game's advertising as the screens ask for it: rewarded videos that pay
// through a callback, interstitials between steps of the flow, the bottom
// banner. AdManager provides it as an engine service for the whole run
// (tests provide a recorder instead); screens reach it through AdsManager().
// Operations keep the order the interface has always declared; the ones the
// game never calls log an error and answer a safe value.
// No frequency capping here: every limit on how often an ad is offered
// belongs to the calling screen.

#include <string_view>

#include "engine/core/Delegate.h"
#include "game/ads/RewardAdStatus.h"

namespace ovorun {

// Called when a rewarded ad has paid out, with the SDK's reward value (1).
using RewardCallback = engine::Delegate<void(int)>;
// A listener slot of the interstitial or banner listeners.
using AdHandler = engine::Delegate<void()>;

// Ad kind numbers of ShowInterstitial and IsInterstitialLoaded.
namespace AdKind {
inline constexpr int None = 0;  // no ad: only the close handler runs
inline constexpr int Interstitial = 1;
inline constexpr int RewardedVideo = 2;
inline constexpr int RewardedInterstitial = 4;
}  // namespace AdKind

class IAdsManager {
public:
    virtual ~IAdsManager() = default;

    virtual void RegisterInterstitialListener(AdHandler onOpened, AdHandler onClosed, AdHandler onClicked,
                                              RewardCallback onGetReward) = 0;
    virtual void LoadInterstitial(int adsId = 1, bool isRefresh = false) = 0;
    // False when nothing was shown (ads off for kind 1, or no ad ready: a load was asked for).
    virtual bool ShowInterstitial(std::string_view placement, int adsId = 1) = 0;
    virtual bool ShowInterstitial(std::string_view placement, int adsId, AdHandler onOpened, AdHandler onClosed,
                                  AdHandler onClicked, RewardCallback onGetReward) = 0;
    virtual bool HideInterstitial(int adsId = 1) = 0;
    virtual bool IsInterstitialLoaded(int adsId = 1) = 0;
    virtual bool OnBack() = 0;
    // `OnRewarded` runs at most once, later, when the ad pays; never for an
    // older request once a newer one was made.
    virtual RewardAdStatus ShowAdsReward(RewardCallback OnRewarded, std::string_view placement,
                                         bool isAutoLog = true) = 0;
    virtual void RegisterBannerListener(AdHandler onOpened, AdHandler onClosed, AdHandler onLeavingApplication) = 0;
    virtual bool ShowBanner(int bannerId = 1) = 0;
    virtual bool HideBanner(int bannerId = 1) = 0;
    virtual int GetBannerWidth() = 0;
    virtual int GetBannerHeight() = 0;
};

// The run's ad manager, or null when no ad stack is there (a test without
// one): a rewarded action then pays at once, as with ads off.
IAdsManager* AdsManager();

}  // namespace ovorun
