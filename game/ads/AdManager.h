#pragma once
// The one place through which the game asks for advertising. It decides,
// from the ad switch, the network and what the mediation adapter has ready,
// what is shown, and hands the reward back to the caller. A persistent
// singleton of the start scene (the first one wins); it provides IAdsManager
// to the screens and the core's InterstitialAds seam to the level while it
// lives. Init runs from the start-up steps of the game manager's Start.
//
// Reward rule: exactly one reward handler is held, each request replaces it
// and it is invoked at most once. A rewarded video pays when the SDK reports
// the reward earned; the fallback interstitial shown when no video was ready
// pays when it closes after being shown (the player asked for a reward and
// sat through an ad), never on a display failure.

#include <memory>
#include <string>
#include <string_view>

#include "engine/object/Ref.h"
#include "engine/services/AdMediation.h"
#include "engine/time/Relay.h"
#include "game/ads/IAdsManager.h"
#include "game/ads/RewardAdStatus.h"
#include "game/core/Singleton.h"

namespace ovorun {

class MaxMediationController;

class AdManager : public Singleton<AdManager>, public IAdsManager {
public:
    static constexpr const char* TypeName() { return "AdManager"; }

    static constexpr std::string_view kInterPrefix = "Inter_";
    static constexpr std::string_view kRewardPrefix = "Reward_";
    static constexpr std::string_view kNoInternetText = "No Internet!";
    static constexpr std::string_view kNoRewardText = "No Video reward! Please try again later!";
    static constexpr float kWarningSeconds = 2.0f;
    static constexpr std::string_view kNoRewardEvent = "Monetize_no_reward";
    static constexpr int kRewardValue = 1;  // what the SDK's reward event pays

    // The adapter, on the same object in the start scene.
    engine::Ref<MaxMediationController> MaxMediation;

    // Listener slots (RegisterInterstitialListener); cleared by every rewarded
    // request that shows something. Only onClosed is ever invoked (IsInterstitialLoaded(0)).
    AdHandler onOpening;
    AdHandler onClosed;
    AdHandler onAdClicked;
    // The pending reward handler: the last request's, until paid or replaced.
    RewardCallback onGetReward;
    // A full-screen ad was requested and the SDK has not reported it hidden yet.
    bool isWatchingFullscreenAds = false;

    // Raised just before any full-screen ad is requested / after one was hidden.
    engine::Relay InterstitialShowing;
    engine::Relay AdsDismissed;

    AdManager();
    ~AdManager() override;

    // Initialises the adapter (and through it the SDK) and hears its AdsDismissed.
    void Init();
    // One interstitial and one rewarded video; called after the first app-open load attempt.
    void LoadAllOriginAds();
    // A rewarded video is ready. When not, the fallback's load is asked for.
    bool IsReady();

    // The placement the SDK receives: "Inter_" / "Reward_" followed by the caller's.
    static std::string VerifyInterAdPlacement(std::string_view placement);
    static std::string VerifyRewardAdPlacement(std::string_view placement);

    // ---- IAdsManager, in its order ----
    void RegisterInterstitialListener(AdHandler onOpened, AdHandler onClosed, AdHandler onClicked,
                                      RewardCallback onGetReward) override;
    void LoadInterstitial(int adsId = 1, bool isRefresh = false) override;
    bool ShowInterstitial(std::string_view placement, int adsId = 1) override;
    bool ShowInterstitial(std::string_view placement, int adsId, AdHandler onOpened, AdHandler onClosed,
                          AdHandler onClicked, RewardCallback onGetReward) override;
    bool HideInterstitial(int adsId = 1) override;
    bool IsInterstitialLoaded(int adsId = 1) override;
    bool OnBack() override;
    RewardAdStatus ShowAdsReward(RewardCallback OnRewarded, std::string_view placement,
                                 bool isAutoLog = true) override;
    void RegisterBannerListener(AdHandler onOpened, AdHandler onClosed, AdHandler onLeavingApplication) override;
    bool ShowBanner(int bannerId = 1) override;
    bool HideBanner(int bannerId = 1) override;
    int GetBannerWidth() override;
    int GetBannerHeight() override;

    // ---- From the adapter ----
    // The SDK reported a reward earned for `format`: the pending handler is paid
    // when it waits on that format. True when a handler was paid.
    bool OnRewardEarned(engine::AdFormat format);
    // An interstitial closed after being shown: pays a fallback request.
    bool OnInterstitialHidden();
    // An interstitial failed to show: a fallback request waiting on it pays nothing.
    void OnInterstitialDisplayFailed();

    void Awake() override;
    void OnDestroy() override;

private:
    class LevelInterstitials;
    void OnAdsDismissed();
    void HoldReward(RewardCallback handler, engine::AdFormat from);
    // The fallback of a missing video: ready, and its kind number.
    bool FallbackReady(int& kind);

    // What the held reward handler waits on: the video's reward event, or the
    // fallback interstitial's close.
    engine::AdFormat rewardFrom_ = engine::AdFormat::Rewarded;
    bool showingFallback_ = false;  // ShowAdsReward is showing its fallback interstitial
    bool toldRewardedInterstitialUnsupported_ = false;
    bool listening_ = false;
    std::unique_ptr<LevelInterstitials> levelInterstitials_;
};

}  // namespace ovorun
