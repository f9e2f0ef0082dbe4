/*
 * Turns a request for an ad into a call on the mediation adapter, and keeps the one reward handler
 * until the ad it waits on pays. A rewarded request runs through ShowAdsReward and IsReady into
 * ShowInterstitial with the video kind, or with the plain interstitial when FallbackReady agrees.
 * The adapter's reports come back through OnRewardEarned, OnInterstitialHidden and
 * OnInterstitialDisplayFailed, which compare them with rewardFrom_ before touching the handler.
 * Awake has to run before Init, as it looks up the adapter that Init starts; without an adapter no
 * ad is shown.
 */
#include "game/ads/AdManager.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "game/ads/AdEvents.h"
#include "game/ads/MaxMediationController.h"
#include "game/core/CoreServices.h"
#include "game/core/GameManager.h"
#include "game/meta/PopupWarning.h"

namespace ovorun {

// The level asks for its interstitial through the core's seam (it knows no ad
// manager); both interfaces name the call ShowInterstitial, so it gets its own adapter.
class AdManager::LevelInterstitials final : public InterstitialAds {
public:
    explicit LevelInterstitials(AdManager& ads) : ads_(ads) {}
    void ShowInterstitial(std::string_view placement, int id) override { ads_.ShowInterstitial(placement, id); }

private:
    AdManager& ads_;
};

namespace {

void Tell(std::string_view placement, RewardAdStatus status) {
    engine::Engine::Current().Notify<AdEvents>(
        [placement, status](AdEvents& events) { events.RewardRequested(placement, status); });
}

// Through the core's seam, whose provider is the analytics manager: the trace hears it beside.
void LogNoReward() {
    engine::Engine::Current().Notify<AnalyticsLog>(
        [](AnalyticsLog& analytics) { analytics.LogEvent(AdManager::kNoRewardEvent, "", ""); });
}

void NotImplemented(std::string_view operation) {
    engine::Log::Error("[AdManager] {} is not implemented: the game never calls it; answering a safe value.",
                       operation);
}

}  // namespace

IAdsManager* AdsManager() {
    if (!engine::Engine::HasCurrent()) return nullptr;
    return engine::Engine::Current().Service<IAdsManager>();
}

AdManager::AdManager() = default;
AdManager::~AdManager() = default;

void AdManager::Awake() {
    Singleton<AdManager>::Awake();
    if (!HasInstance() || Instance() != this) return;  // a later copy: it is on its way out
    if (!MaxMediation) MaxMediation = GetComponent<MaxMediationController>();
    levelInterstitials_ = std::make_unique<LevelInterstitials>(*this);
    engine::Engine& engine = engine::Engine::Current();
    engine.Provide<IAdsManager>(this);
    engine.Provide<InterstitialAds>(levelInterstitials_.get());
}

// Each service is withdrawn only while it still points here. A duplicate on its way out, or a
// manager whose place was taken, must not cut the screens off from the current provider.
void AdManager::OnDestroy() {
    engine::Engine& engine = engine::Engine::Current();
    if (engine.Service<IAdsManager>() == this) engine.Provide<IAdsManager>(nullptr);
    if (levelInterstitials_ && engine.Service<InterstitialAds>() == levelInterstitials_.get())
        engine.Provide<InterstitialAds>(nullptr);
    if (listening_) {
        if (MaxMediationController* adapter = MaxMediation.get())
            adapter->AdsDismissed.RemoveListener(engine::Bind<&AdManager::OnAdsDismissed>(this));
        listening_ = false;
    }
}

void AdManager::Init() {
    MaxMediationController* adapter = MaxMediation.get();
    if (!adapter) {
        engine::Log::Error("[AdManager] Init: no MaxMediationController beside the ad manager; ads stay off.");
        return;
    }
    adapter->Init();
    // If a repeated Init gets false from AddListener, the old value keeps the flag up; otherwise
    // OnDestroy would skip the removal and leave a delegate bound to a dead object.
    listening_ = adapter->AdsDismissed.AddListener(engine::Bind<&AdManager::OnAdsDismissed>(this)) || listening_;
}

void AdManager::OnAdsDismissed() {
    AdsDismissed.Dispatch();
}

void AdManager::LoadAllOriginAds() {
    if (MaxMediationController* adapter = MaxMediation.get()) {
        adapter->LoadInterstitial();
        adapter->LoadRewardedAd();
    }
}

// `kind` is written even when the interstitial is not ready, and left alone when there is no
// adapter or the Inter_Reward flag is set. Callers must go by the return value, not by `kind`.
bool AdManager::FallbackReady(int& kind) {
    MaxMediationController* adapter = MaxMediation.get();
    if (!adapter) return false;
    if (HasFlag(adapter->TypeAdsUse, TypeAdsMax::Inter_Reward)) {
        // The rewarded interstitial is not supported: with its flag there is no fallback at all.
        if (!toldRewardedInterstitialUnsupported_) {
            toldRewardedInterstitialUnsupported_ = true;
            engine::Log::Error(
                "[AdManager] TypeAdsUse has Inter_Reward, but the rewarded interstitial is not supported: a "
                "missing rewarded video has no fallback.");
        }
        return false;
    }
    kind = AdKind::Interstitial;
    return adapter->IsLoadInterstitial();
}

bool AdManager::IsReady() {
    MaxMediationController* adapter = MaxMediation.get();
    if (!adapter) return false;
    if (adapter->IsLoadRewardedAd()) return true;
    // The video's own reloads are the adapter's business (after each close and failure); only the
    // fallback is asked for here. The rewarded interstitial is not supported, so nothing is loaded for it.
    if (!HasFlag(adapter->TypeAdsUse, TypeAdsMax::Inter_Reward)) adapter->LoadInterstitial();
    return false;
}

// A placement "shop" becomes "Inter_shop"; an empty one gives the bare prefix.
std::string AdManager::VerifyInterAdPlacement(std::string_view placement) {
    std::string name(kInterPrefix);
    name += placement;
    return name;
}

std::string AdManager::VerifyRewardAdPlacement(std::string_view placement) {
    std::string name(kRewardPrefix);
    name += placement;
    return name;
}

// Replaces all four slots, with empty delegates too. The reward is tied to the rewarded format, so
// an interstitial shown with these listeners does not pay it on closing: OnInterstitialHidden asks
// for Interstitial while rewardFrom_ says Rewarded.
void AdManager::RegisterInterstitialListener(AdHandler onOpened, AdHandler onClosedHandler, AdHandler onClicked,
                                             RewardCallback onReward) {
    onOpening = onOpened;
    onClosed = onClosedHandler;
    onAdClicked = onClicked;
    HoldReward(onReward, engine::AdFormat::Rewarded);
}

void AdManager::LoadInterstitial(int /*adsId*/, bool /*isRefresh*/) {
    NotImplemented("LoadInterstitial");
}

bool AdManager::ShowInterstitial(std::string_view placement, int adsId) {
    engine::Engine& engine = engine::Engine::Current();
    // Every way out goes through this lambda, so the observers hear one AdRequested per call, with
    // the same answer the caller gets.
    const auto told = [&engine, placement, adsId](bool shown) {
        engine.Notify<AdEvents>([placement, adsId, shown](AdEvents& events) {
            events.AdRequested(placement, adsId, shown);
        });
        return shown;
    };
    // The ad switch is tested for kind 1 only; ShowAdsReward tests it itself before it asks for a
    // video. Leaving here also skips the load request of the next check.
    if (adsId == AdKind::Interstitial && !GameManager::EnableAds()) return told(false);
    if (!IsInterstitialLoaded(adsId)) return told(false);  // that check asked for a load

    InterstitialShowing.Dispatch();
    // Not tested for null below: for kinds 1 and 2 the loaded check answers true only when there
    // is an adapter.
    MaxMediationController* adapter = MaxMediation.get();
    switch (adsId) {
        case AdKind::RewardedVideo:
            // The mark goes up before the SDK is asked to show, so an app-open ad offered in the
            // meantime is refused by AppOpenAdManager::ShowAdIfReady.
            adapter->SetWatchingAds();
            adapter->ShowRewardedAd(placement);
            return told(true);
        case AdKind::Interstitial:
            // A plain interstitial pays nobody: a fallback request still waiting on one is void.
            if (!showingFallback_ && rewardFrom_ == engine::AdFormat::Interstitial) onGetReward = {};
            adapter->SetWatchingAds();
            adapter->ShowInterstitial(placement);
            return told(true);
        default:
            return told(true);  // kind 0: nothing to show
    }
}

bool AdManager::ShowInterstitial(std::string_view placement, int adsId, AdHandler onOpened,
                                 AdHandler onClosedHandler, AdHandler onClicked, RewardCallback onReward) {
    RegisterInterstitialListener(onOpened, onClosedHandler, onClicked, onReward);
    return ShowInterstitial(placement, adsId);
}

bool AdManager::HideInterstitial(int /*adsId*/) {
    return false;
}

// A miss on kind 1 or 2 asks for a load of that format, so a later call may succeed. Kind 0 runs
// the close handler and counts as loaded, which makes ShowInterstitial answer true without an ad.
// Kind 4 and unknown numbers answer false and load nothing.
bool AdManager::IsInterstitialLoaded(int adsId) {
    MaxMediationController* adapter = MaxMediation.get();
    switch (adsId) {
        case AdKind::RewardedVideo:
            if (adapter && adapter->IsLoadRewardedAd()) return true;
            if (adapter) adapter->LoadRewardedAd();
            return false;
        case AdKind::Interstitial:
            if (adapter && adapter->IsLoadInterstitial()) return true;
            if (adapter) adapter->LoadInterstitial();
            return false;
        case AdKind::None:
            if (onClosed && onClosed.TargetAlive()) onClosed();
            return true;
        default:
            return false;
    }
}

bool AdManager::OnBack() {
    NotImplemented("OnBack");
    return false;
}

RewardAdStatus AdManager::ShowAdsReward(RewardCallback OnRewarded, std::string_view placement, bool isAutoLog) {
    // The switch comes before the network: with ads off the reward is the player's, online or not.
    if (!GameManager::EnableAds()) {
        // Told before the handler runs, so the observers hear the request ahead of whatever the
        // handler sets off.
        Tell(placement, RewardAdStatus::ShowVideoReward);
        if (OnRewarded && OnRewarded.TargetAlive()) OnRewarded(kRewardValue);
        return RewardAdStatus::ShowVideoReward;
    }
    if (!GameManager::NetworkAvailable()) {
        PopupWarning::Show(kNoInternetText, kWarningSeconds);
        Tell(placement, RewardAdStatus::NoInternet);
        return RewardAdStatus::NoInternet;
    }
    if (IsReady()) {
        onOpening = {};
        onClosed = {};
        onAdClicked = {};
        // Held before the show, so a reward reported from inside that call already finds its
        // handler.
        HoldReward(OnRewarded, engine::AdFormat::Rewarded);
        Tell(placement, RewardAdStatus::ShowVideoReward);
        ShowInterstitial(placement, AdKind::RewardedVideo);
        return RewardAdStatus::ShowVideoReward;
    }
    // Logged before the fallback is tried: the event counts a missing video even when an
    // interstitial then takes its place.
    if (isAutoLog) LogNoReward();

    int kind = AdKind::None;
    if (!FallbackReady(kind)) {
        PopupWarning::Show(kNoRewardText, kWarningSeconds);
        Tell(placement, RewardAdStatus::NoVideoNoInterstitialReward);
        return RewardAdStatus::NoVideoNoInterstitialReward;
    }
    onOpening = {};
    onClosed = {};
    onAdClicked = {};
    HoldReward(OnRewarded, engine::AdFormat::Interstitial);
    Tell(placement, RewardAdStatus::ShowInterstitialReward);
    // Tells ShowInterstitial that this kind 1 request is the fallback itself. Without the flag it
    // would be taken for a plain interstitial and the handler held just above would be dropped.
    showingFallback_ = true;
    ShowInterstitial(placement, kind);
    showingFallback_ = false;
    return RewardAdStatus::ShowInterstitialReward;
}

void AdManager::RegisterBannerListener(AdHandler, AdHandler, AdHandler) {}

// True means that there is an adapter and it took the wish, not that a banner is on screen: before
// the banner is created the adapter only remembers it.
bool AdManager::ShowBanner(int /*bannerId*/) {
    MaxMediationController* adapter = MaxMediation.get();
    const bool shown = adapter && adapter->ShowBanner();
    engine::Engine::Current().Notify<AdEvents>([shown](AdEvents& events) { events.BannerRequested(shown); });
    return shown;
}

bool AdManager::HideBanner(int /*bannerId*/) {
    if (MaxMediationController* adapter = MaxMediation.get()) adapter->HideBanner();
    return true;
}

int AdManager::GetBannerWidth() {
    NotImplemented("GetBannerWidth");
    return 0;
}

int AdManager::GetBannerHeight() {
    NotImplemented("GetBannerHeight");
    return 0;
}

// The handler and the format it waits on change together; a handler left with the format of an
// earlier request would be paid by the wrong ad.
void AdManager::HoldReward(RewardCallback handler, engine::AdFormat from) {
    onGetReward = handler;
    rewardFrom_ = from;
}

// The formats must match. With a video's handler held, a closing interstitial gets false and the
// handler stays; with a fallback's handler held, that close pays it.
bool AdManager::OnRewardEarned(engine::AdFormat format) {
    if (!onGetReward || rewardFrom_ != format) return false;  // no request waits on this ad
    const RewardCallback handler = onGetReward;
    // Emptied before the call, so a handler that makes a new rewarded request from inside does not
    // have its new hold wiped afterwards. A handler whose target is gone is dropped too, and
    // nobody is paid.
    onGetReward = {};  // at most once per request
    if (!handler.TargetAlive()) return false;
    handler(kRewardValue);
    return true;
}

bool AdManager::OnInterstitialHidden() {
    return OnRewardEarned(engine::AdFormat::Interstitial);
}

// A handler waiting on a rewarded video is left in place, since this failure is not about its ad.
void AdManager::OnInterstitialDisplayFailed() {
    if (rewardFrom_ == engine::AdFormat::Interstitial) onGetReward = {};
}

}  // namespace ovorun
