#pragma once
// The only code that talks to the ad mediation SDK (engine::AdMediation, an
// engine service). It initialises the SDK, keeps one interstitial and one
// rewarded video loaded with a capped exponential back-off after failures,
// shows them under the ad manager's placements, creates the bottom banner,
// forwards rewards and closes to the ad manager and the app-open events to
// the app-open manager, and reports every impression's revenue. A component
// beside the ad manager in the start scene; it is the SDK's one listener.
// Retries wait on the engine's unscaled clock (one-shot timers bound to this
// component), so a paused game keeps loading and a headless run replays.

#include <string>
#include <string_view>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/services/AdMediation.h"
#include "engine/time/Relay.h"
#include "engine/time/Timer.h"
#include "game/ads/TypeAdsMax.h"

namespace ovorun {

class AdManager;

class MaxMediationController : public engine::Component, public engine::AdMediationListener {
public:
    static constexpr std::string_view RewardedInterstitialAdUnitId = "ENTER_REWARD_INTER_AD_UNIT_ID_HERE";
    static constexpr std::string_view MRecAdUnitId = "";
    static constexpr std::string_view kBannerPlacement = "Banner";
    static constexpr int kMaxBackoffExponent = 6;  // the back-off stops doubling at 2^6 = 64 s

    // Seconds before the next load after `attempt` consecutive failures (1, 2, ...): 2, 4, ..., 64, 64.
    static float BackoffSeconds(int attempt);

    // The ad manager (same object, set by the scene).
    engine::Ref<AdManager> adsManager;
    // Copied from the game settings at Init; never logged.
    std::string InterstitialAdUnitId;
    std::string RewardedAdUnitId;
    std::string BannerAdUnitId;
    bool isBannerShowing = false;  // the banner was asked to show (it shows once created)
    bool isMRecShowing = false;
    // Consecutive load failures per format.
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    int rewardedInterstitialRetryAttempt = 0;
    // The formats in use (scene setting).
    TypeAdsMax TypeAdsUse = TypeAdsMax::Inter | TypeAdsMax::Banner | TypeAdsMax::Reward;
    // A full-screen ad was hidden.
    engine::Relay AdsDismissed;

    // Takes the unit ids from the game settings, becomes the SDK's listener and starts it.
    void Init();
    void LoadInterstitial();
    bool IsLoadInterstitial() const;
    void ShowInterstitial(std::string_view placement);
    void LoadRewardedAd();
    bool IsLoadRewardedAd() const;
    void ShowRewardedAd(std::string_view placeId);
    void LoadRewardedInterstitialAd();
    bool IsRewardedInterstitialAdReady() const;
    void ShowRewardedInterstitialAd(std::string_view placeId);
    // Always true: the banner shows as soon as it exists.
    bool ShowBanner();
    void HideBanner();
    void SetWatchingAds();
    void ResetAds();

    // The SDK has reported itself initialised; before that no event is handled.
    bool sdkInitialized() const { return subscribed_; }
    // The back-off timer of a format is waiting.
    bool RetryPending(engine::AdFormat format) const;

    void OnDestroy() override;

    // ---- The SDK's reports ----
    void OnSdkInitialized() override;
    void OnAdLoaded(engine::AdFormat format, const engine::AdInfo& info) override;
    void OnAdLoadFailed(engine::AdFormat format, std::string_view adUnitId, engine::AdErrorCode code) override;
    void OnAdDisplayed(engine::AdFormat format, const engine::AdInfo& info) override;
    void OnAdDisplayFailed(engine::AdFormat format, const engine::AdInfo& info, engine::AdErrorCode code) override;
    void OnAdClicked(engine::AdFormat format, const engine::AdInfo& info) override;
    void OnAdHidden(engine::AdFormat format, const engine::AdInfo& info) override;
    void OnAdRevenuePaid(engine::AdFormat format, const engine::AdInfo& info) override;
    void OnRewardReceived(engine::AdFormat format, const engine::AdInfo& info) override;

private:
    engine::AdMediation* Sdk() const;
    bool Handles(engine::AdFormat format) const;
    // Counts the failure of the interstitial or the rewarded video and schedules its next load; returns the delay.
    float ScheduleRetry(engine::AdFormat format);
    void RetryLoad(engine::AdFormat format);
    void CreateBanner();
    void ReportRevenue(engine::AdFormat format, const engine::AdInfo& info);

    bool subscribed_ = false;
    bool bannerCreated_ = false;
    engine::AdMediation* listeningTo_ = nullptr;
    engine::TimerHandle interstitialRetry_;
    engine::TimerHandle rewardedRetry_;
};

}  // namespace ovorun
