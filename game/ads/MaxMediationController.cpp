/*
 * Connects the game to the ad SDK: it passes load, show and banner requests on, and turns the
 * SDK's reports into retries, payments, analytics and calls on the app-open manager. Init
 * registers the listener and starts the SDK; OnSdkInitialized then raises subscribed_, which
 * Handles requires before a report is acted on. An interstitial or a video goes round in a cycle:
 * loaded, shown, hidden, loaded again, with a growing wait after each failed load. SetWatchingAds
 * and ResetAds bracket a showing through a mark on the ad manager, which the app-open ad respects.
 */
#include "game/ads/MaxMediationController.h"

// Every SDK report arrives through the one listener and is routed here by
// format. The trace hears each report as it came (AdEvents); acting on it
// follows the formats in use, and nothing is acted on before the SDK said it
// is initialised, as no handler of the real SDK is subscribed before that.
// At most one retry timer per format waits at a time: a new failure replaces it.

#include <algorithm>
#include <map>
#include <string>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/FindObjects.h"
#include "engine/services/Attribution.h"
#include "game/ads/AdEvents.h"
#include "game/ads/AdManager.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/analytics/AnalyticsRevenueAds.h"
#include "game/core/GameManager.h"
#include "game/services/GameServices.h"

namespace ovorun {

using engine::AdFormat;

namespace {

template <typename F>
void Tell(F&& f) {
    engine::Engine::Current().Notify<AdEvents>(std::forward<F>(f));
}

// The game manager if one exists; never creates one (Instance() would).
const GameManager* ExistingGameManager() {
    if (GameManager::HasInstance()) return GameManager::Instance();
    return engine::FindObjectOfType<GameManager>();
}

AppOpenAdManager* AppOpen() {
    return AppOpenAdManager::HasInstance() ? AppOpenAdManager::Instance() : nullptr;
}

}  // namespace

std::string_view AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
        case AdFormat::RewardedInterstitial: return "rewarded_interstitial";
        case AdFormat::AppOpen: return "app_open";
        case AdFormat::Banner: return "banner";
    }
    // The switch has no default, so a compiler can warn when a new format lacks a name; a value
    // outside the enum ends up here.
    return "unknown";
}

// The wait doubles with each attempt until the exponent reaches kMaxBackoffExponent. Below that
// cap, attempt 3 gives 1 << 3, so 8 seconds. The clamp also keeps the shift count from going
// negative.
float MaxMediationController::BackoffSeconds(int attempt) {
    const int exponent = std::clamp(attempt, 0, kMaxBackoffExponent);
    return static_cast<float>(1 << exponent);
}

engine::AdMediation* MaxMediationController::Sdk() const {
    return engine::Engine::Current().Service<engine::AdMediation>();
}

// Decides whether a report is acted on, not whether it is heard: the On... methods that raise an
// AdEvents call do so for refused formats too. The app-open ad has no flag in TypeAdsUse and is
// accepted as soon as the SDK is up.
bool MaxMediationController::Handles(AdFormat format) const {
    if (!subscribed_) return false;
    switch (format) {
        case AdFormat::Interstitial: return HasFlag(TypeAdsUse, TypeAdsMax::Inter);
        case AdFormat::Rewarded: return HasFlag(TypeAdsUse, TypeAdsMax::Reward);
        case AdFormat::Banner: return HasFlag(TypeAdsUse, TypeAdsMax::Banner);
        case AdFormat::AppOpen: return true;
        case AdFormat::RewardedInterstitial: return false;  // never subscribed: the format is unfinished
    }
    return false;
}

void MaxMediationController::Init() {
    if (!adsManager) adsManager = GetComponent<AdManager>();
    const GameManager* gm = ExistingGameManager();
    // Without a game manager the unit ids keep the values they had, while the SDK key further down
    // becomes empty.
    if (gm) {
        InterstitialAdUnitId = gm->GameSetting.InterAd;
        RewardedAdUnitId = gm->GameSetting.RewardedAd;
        BannerAdUnitId = gm->GameSetting.BannerAd;
    }
    engine::AdMediation* sdk = Sdk();
    if (!sdk) {
        // A build without an ad SDK (tests of other parts): rewarded actions then find nothing ready.
        engine::Log::Warning("[MaxMediationController] Init: no ad mediation service; no ad will load this run.");
        return;
    }
    // The listener goes in first and the user id and key are set before Initialize, so the SDK
    // starts with both and its initialised report cannot be missed.
    sdk->SetListener(this);
    listeningTo_ = sdk;
    const engine::Attribution* attribution = engine::Engine::Current().Service<engine::Attribution>();
    sdk->SetUserId(attribution ? attribution->DeviceId() : std::string());
    sdk->SetSdkKey(gm ? gm->GameSetting.MaxSdkKey : std::string());
    sdk->Initialize();
}

void MaxMediationController::OnDestroy() {
    engine::Timer::Cancel(interstitialRetry_);
    engine::Timer::Cancel(rewardedRetry_);
    // Compares the current service with the one Init registered on before using the pointer. If
    // the SDK was replaced or withdrawn meanwhile, the old pointer is not touched and the new
    // service keeps its listener.
    if (listeningTo_ && Sdk() == listeningTo_) listeningTo_->SetListener(nullptr);
    listeningTo_ = nullptr;
}

void MaxMediationController::OnSdkInitialized() {
    // Must come before the app-open manager's Init: that call requests the first load, and a
    // report on it would be refused by Handles while the flag is down.
    subscribed_ = true;
    engine::Log::Debug("MAX SDK Initialized");
    // Interstitials and videos are not loaded here. The app-open manager asks for them through
    // AdManager::LoadAllOriginAds once its own first attempt has ended, whichever way it went.
    if (AppOpenAdManager* appOpen = AppOpenAdManager::Instance()) appOpen->Init();
    if (HasFlag(TypeAdsUse, TypeAdsMax::Inter_Reward))
        engine::Log::Warning(
            "[MaxMediationController] TypeAdsUse has Inter_Reward: the rewarded interstitial is not supported and "
            "is never loaded.");
    if (HasFlag(TypeAdsUse, TypeAdsMax::Banner)) CreateBanner();
    if (HasFlag(TypeAdsUse, TypeAdsMax::MRec))
        engine::Log::Warning("[MaxMediationController] TypeAdsUse has MRec: this mediation has no medium rectangle.");
}

// ---- Loading and showing ----

void MaxMediationController::LoadInterstitial() {
    engine::AdMediation* sdk = Sdk();
    if (!sdk) return;
    Tell([](AdEvents& e) { e.AdLoadRequested(AdFormat::Interstitial); });
    sdk->Load(AdFormat::Interstitial, InterstitialAdUnitId);
}

// False until the SDK has reported itself initialised, whatever IsReady would say. AdManager
// relies on this answer before it shows anything.
bool MaxMediationController::IsLoadInterstitial() const {
    const engine::AdMediation* sdk = Sdk();
    return subscribed_ && sdk && sdk->IsReady(AdFormat::Interstitial, InterstitialAdUnitId);
}

// Does nothing when the ad is not ready, and the caller is not told; AdManager checks readiness
// beforehand. The SDK gets the prefixed placement, which then comes back in info.placement with
// each report, so "shop" is seen as "Inter_shop".
void MaxMediationController::ShowInterstitial(std::string_view placement) {
    engine::AdMediation* sdk = Sdk();
    if (!sdk || !sdk->IsReady(AdFormat::Interstitial, InterstitialAdUnitId)) return;
    sdk->Show(AdFormat::Interstitial, InterstitialAdUnitId, AdManager::VerifyInterAdPlacement(placement));
}

void MaxMediationController::LoadRewardedAd() {
    engine::AdMediation* sdk = Sdk();
    if (!sdk) return;
    Tell([](AdEvents& e) { e.AdLoadRequested(AdFormat::Rewarded); });
    sdk->Load(AdFormat::Rewarded, RewardedAdUnitId);
}

bool MaxMediationController::IsLoadRewardedAd() const {
    const engine::AdMediation* sdk = Sdk();
    return subscribed_ && sdk && sdk->IsReady(AdFormat::Rewarded, RewardedAdUnitId);
}

// Works like ShowInterstitial, but with the "Reward_" prefix. The reward itself arrives
// separately, through OnRewardReceived.
void MaxMediationController::ShowRewardedAd(std::string_view placeId) {
    engine::AdMediation* sdk = Sdk();
    if (!sdk || !sdk->IsReady(AdFormat::Rewarded, RewardedAdUnitId)) return;
    sdk->Show(AdFormat::Rewarded, RewardedAdUnitId, AdManager::VerifyRewardAdPlacement(placeId));
}

void MaxMediationController::LoadRewardedInterstitialAd() {
    engine::AdMediation* sdk = Sdk();
    if (!sdk || sdk->IsReady(AdFormat::RewardedInterstitial, RewardedInterstitialAdUnitId)) return;
    Tell([](AdEvents& e) { e.AdLoadRequested(AdFormat::RewardedInterstitial); });
    sdk->Load(AdFormat::RewardedInterstitial, RewardedInterstitialAdUnitId);
}

bool MaxMediationController::IsRewardedInterstitialAdReady() const {
    const engine::AdMediation* sdk = Sdk();
    return subscribed_ && sdk && sdk->IsReady(AdFormat::RewardedInterstitial, RewardedInterstitialAdUnitId);
}

void MaxMediationController::ShowRewardedInterstitialAd(std::string_view placeId) {
    engine::AdMediation* sdk = Sdk();
    if (!sdk || !sdk->IsReady(AdFormat::RewardedInterstitial, RewardedInterstitialAdUnitId)) return;
    sdk->Show(AdFormat::RewardedInterstitial, RewardedInterstitialAdUnitId, placeId);
}

// Creates the banner once; a later call finds bannerCreated_ set and leaves. A ShowBanner that
// came too early left isBannerShowing up, and that wish is carried out here.
void MaxMediationController::CreateBanner() {
    engine::AdMediation* sdk = Sdk();
    if (!sdk || bannerCreated_) return;
    // Adaptive, black at alpha 0.01, bottom centre: the local SDK's banner has no such settings to take.
    sdk->CreateBanner(BannerAdUnitId, kBannerPlacement);
    bannerCreated_ = true;
    if (isBannerShowing) sdk->ShowBanner(BannerAdUnitId);
}

bool MaxMediationController::ShowBanner() {
    // Remembered before the SDK is up: the banner shows as soon as it is created.
    isBannerShowing = true;
    if (engine::AdMediation* sdk = Sdk(); sdk && bannerCreated_) sdk->ShowBanner(BannerAdUnitId);
    return true;
}

// Before the banner exists this just takes back an earlier wish, so that CreateBanner leaves it
// hidden.
void MaxMediationController::HideBanner() {
    isBannerShowing = false;
    if (engine::AdMediation* sdk = Sdk(); sdk && bannerCreated_) sdk->HideBanner(BannerAdUnitId);
}

// Called by AdManager right before a show. ResetAds takes the mark down again once an interstitial
// or a video has been hidden.
void MaxMediationController::SetWatchingAds() {
    if (AdManager* ads = adsManager.get()) ads->isWatchingFullscreenAds = true;
    engine::Log::Debug("=> BEGIN WATCHING ADS");
}

void MaxMediationController::ResetAds() {
    // Lowered before the dispatch, so whoever hears AdsDismissed already finds the mark down and
    // can ask for another ad.
    if (AdManager* ads = adsManager.get()) ads->isWatchingFullscreenAds = false;
    engine::Log::Debug("=> STOP WATCHING ADS");
    AdsDismissed.Dispatch();
}

bool MaxMediationController::RetryPending(AdFormat format) const {
    switch (format) {
        case AdFormat::Interstitial: return engine::Timer::IsRunning(interstitialRetry_);
        case AdFormat::Rewarded: return engine::Timer::IsRunning(rewardedRetry_);
        default: return false;
    }
}

// Meant for the interstitial and the rewarded video only: anything that is not Interstitial uses
// the rewarded counter and timer. The counter goes up before the wait is computed, so after a
// success the first failure makes it 1 and waits 1 << 1 = 2 seconds, the next one 4, as far as the
// cap allows.
float MaxMediationController::ScheduleRetry(AdFormat format) {
    const bool interstitial = format == AdFormat::Interstitial;
    int& attempt = interstitial ? interstitialRetryAttempt : rewardedRetryAttempt;
    engine::TimerHandle& timer = interstitial ? interstitialRetry_ : rewardedRetry_;
    ++attempt;
    const float delay = BackoffSeconds(attempt);
    // Cancelled before the handle is overwritten; otherwise the old timer would still fire and
    // could no longer be reached to stop it.
    engine::Timer::Cancel(timer);
    // Two words of capture: the callback is stored in place, so a retry in the run allocates nothing.
    timer = engine::Timer::Register(delay, [this, format] { RetryLoad(format); }, true, this);
    return delay;
}

void MaxMediationController::RetryLoad(AdFormat format) {
    if (format == AdFormat::Interstitial) {
        // Emptied before the load: if that load fails at once, ScheduleRetry stores a new handle,
        // which clearing afterwards would lose.
        interstitialRetry_ = {};
        LoadInterstitial();
    } else {
        rewardedRetry_ = {};
        LoadRewardedAd();
    }
}

// ---- The SDK's reports ----

void MaxMediationController::OnAdLoaded(AdFormat format, const engine::AdInfo& info) {
    Tell([format, &info](AdEvents& e) { e.AdLoaded(format, info.networkName); });
    if (!Handles(format)) return;
    switch (format) {
        case AdFormat::Interstitial:
            // A success starts the back-off over, so the next failure waits the shortest time
            // again.
            interstitialRetryAttempt = 0;
            break;
        case AdFormat::Rewarded:
            engine::Log::Debug("Rewarded ad loaded");
            rewardedRetryAttempt = 0;
            break;
        case AdFormat::AppOpen:
            if (AppOpenAdManager* appOpen = AppOpen()) appOpen->OnAdLoaded();
            break;
        default:
            break;
    }
}

void MaxMediationController::OnAdLoadFailed(AdFormat format, std::string_view /*adUnitId*/,
                                             engine::AdErrorCode code) {
    // Stays 0 for formats that are not handled or have no retry, which tells the observers that no
    // further load is planned.
    float retryIn = 0.0f;
    if (Handles(format)) {
        switch (format) {
            case AdFormat::Interstitial:
                retryIn = ScheduleRetry(format);
                break;
            case AdFormat::Rewarded:
                engine::Log::Debug("Rewarded ad failed to load with error code: {}", engine::AdErrorName(code));
                retryIn = ScheduleRetry(format);
                break;
            case AdFormat::AppOpen:
                if (AppOpenAdManager* appOpen = AppOpen()) retryIn = appOpen->OnAdLoadFailed();
                break;
            default:
                break;
        }
    }
    // Told last, unlike the other reports, because the wait is known only after the retry has been
    // scheduled.
    Tell([format, code, retryIn](AdEvents& e) { e.AdLoadFailed(format, code, retryIn); });
}

void MaxMediationController::OnAdDisplayed(AdFormat format, const engine::AdInfo& info) {
    Tell([format, &info](AdEvents& e) { e.AdDisplayed(format, info.placement); });
    // From here on only formats in use count; the observers above have heard the report either
    // way.
    if (!Handles(format)) return;
    switch (format) {
        case AdFormat::Interstitial:
            engine::Log::Debug("InterstitialDisplayedEvent");
            GameServices::SendAttributionEvent("event_interstitial_ad_impression", "event_interstitial_ad_impression",
                                               info.placement);
            break;
        case AdFormat::Rewarded:
            engine::Log::Debug("Rewarded ad displayed");
            break;
        case AdFormat::AppOpen:
            if (AppOpenAdManager* appOpen = AppOpen()) appOpen->OnAdDisplayed();
            break;
        default:
            break;
    }
}

void MaxMediationController::OnAdDisplayFailed(AdFormat format, const engine::AdInfo& info,
                                                engine::AdErrorCode code) {
    Tell([format, &info, code](AdEvents& e) { e.AdDisplayFailed(format, info.placement, code); });
    if (!Handles(format)) return;
    // The watching mark stays until a full-screen ad is next hidden, as the SDK sends no hidden here.
    switch (format) {
        case AdFormat::Interstitial:
            // A fallback request waiting on this interstitial loses its handler before the
            // replacement is loaded, so the next interstitial that closes cannot pay for it.
            if (AdManager* ads = adsManager.get()) ads->OnInterstitialDisplayFailed();
            LoadInterstitial();
            break;
        case AdFormat::Rewarded:
            engine::Log::Debug("Rewarded ad failed to display with error code: {}", engine::AdErrorName(code));
            LoadRewardedAd();
            break;
        case AdFormat::AppOpen:
            if (AppOpenAdManager* appOpen = AppOpen()) appOpen->OnAdDisplayFailed();
            break;
        default:
            break;
    }
}

void MaxMediationController::OnAdClicked(AdFormat format, const engine::AdInfo& info) {
    if (!Handles(format)) return;
    switch (format) {
        case AdFormat::Interstitial:
            interstitialRetryAttempt = 0;
            GameServices::SendAttributionEvent("event_interstitial_ad_clicked", "interstitial_ad_clicked",
                                               info.placement);
            break;
        case AdFormat::Rewarded:
            GameServices::SendAttributionEvent("event_video_reward_clicked", "clicked_video", info.placement);
            break;
        default:
            break;
    }
}

// For both full-screen formats the next load is requested first and then the watching mark is
// lowered. Payment differs: an interstitial pays here, on closing, while a video pays in
// OnRewardReceived and its close pays nothing.
void MaxMediationController::OnAdHidden(AdFormat format, const engine::AdInfo& info) {
    Tell([format, &info](AdEvents& e) { e.AdHidden(format, info.placement); });
    if (!Handles(format)) return;
    switch (format) {
        case AdFormat::Interstitial: {
            LoadInterstitial();
            ResetAds();
            // After the reset: the screen that pays sees the ad gone.
            AdManager* ads = adsManager.get();
            const bool paid = ads && ads->OnInterstitialHidden();
            // Raised only when a fallback request was paid; a plain interstitial closes without an
            // AdRewarded.
            if (paid) Tell([&info](AdEvents& e) { e.AdRewarded(AdFormat::Interstitial, info.placement, true); });
            break;
        }
        case AdFormat::Rewarded:
            engine::Log::Debug("Rewarded ad dismissed");
            LoadRewardedAd();
            ResetAds();
            break;
        case AdFormat::AppOpen:
            if (AppOpenAdManager* appOpen = AppOpen()) appOpen->OnAdHidden();
            break;
        default:
            break;
    }
}

void MaxMediationController::OnRewardReceived(AdFormat format, const engine::AdInfo& info) {
    bool paid = false;
    // Only the rewarded video can pay here. A reward reported for another format, or before the
    // SDK is initialised, still reaches the observers, with `paid` false.
    if (Handles(format) && format == AdFormat::Rewarded) {
        AdManager* ads = adsManager.get();
        paid = ads && ads->OnRewardEarned(format);  // no pending handler: ignored
    }
    Tell([format, &info, paid](AdEvents& e) { e.AdRewarded(format, info.placement, paid); });
}

// The observers hear the revenue of every format, while the analytics get only the formats that
// ReportRevenue knows and TypeAdsUse has switched on.
void MaxMediationController::OnAdRevenuePaid(AdFormat format, const engine::AdInfo& info) {
    Tell([format, &info](AdEvents& e) { e.AdRevenuePaid(format, info); });
    if (!Handles(format)) return;
    ReportRevenue(format, info);
}

void MaxMediationController::ReportRevenue(AdFormat format, const engine::AdInfo& info) {
    // Neither variable has a starting value: each case that goes on must set both, and the default
    // leaves before they are read. A new format needs its own case with both set.
    RevenueAdFormat type;
    const char* formatText;
    switch (format) {
        case AdFormat::Interstitial:
            type = RevenueAdFormat::interstitial;
            formatText = "interstitial";
            engine::Log::Debug("Inter Ad Revenue Paid");
            break;
        case AdFormat::Rewarded:
            type = RevenueAdFormat::video_rewarded;
            formatText = "video_reward";
            break;
        case AdFormat::Banner:
            type = RevenueAdFormat::banner;
            formatText = "banner";
            engine::Log::Debug("Banner Revenue Paid");
            break;
        default:
            return;  // the app-open ad's revenue has no report
    }
    ImpressionData data;
    // Without an SDK service the country code stays as ImpressionData starts it, and the event is
    // sent all the same.
    if (const engine::AdMediation* sdk = Sdk()) data.CountryCode = sdk->CountryCode();
    data.NetworkName = info.networkName;
    data.AdUnitIdentifier = info.adUnitId;
    data.Placement = info.placement;
    data.Revenue = info.revenue;
    data.AdFormat = formatText;
    AnalyticsRevenueAds::SendEvent(data, type);
}

}  // namespace ovorun
