/*
 * Loads the app-open ad, shows it at the start and on each return to the app, and lets the other
 * formats load after its first attempt. The mediation adapter calls Init and then forwards the
 * SDK's reports; those that come before Init are ignored. _isFirstLoad marks that first attempt:
 * its success offers the ad at once, while ads loaded later wait for a return to the foreground.
 * ShowAdIfReady is where the switches, the ad manager's watching mark and the SDK's state are all
 * checked.
 */
#include "game/ads/AppOpenAdManager.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/FindObjects.h"
#include "engine/services/AdMediation.h"
#include "engine/time/Timer.h"
#include "game/ads/AdEvents.h"
#include "game/ads/AdManager.h"
#include "game/core/GameManager.h"
#include "game/flow/LoadingManager.h"

namespace ovorun {

class AppOpenAdManager::AdsState final : public AppOpenAdsState {
public:
    bool FirstAdShown() const override { return AppOpenAdManager::showedFirstOpenAd; }
};

namespace {

// Unit ids are secrets: logs show only their last four characters.
std::string Masked(const std::string& unitId) {
    // Ids of up to eight characters are hidden whole, as four shown characters would give away
    // half or more. "ABCDEFGHI" has nine and becomes "****FGHI".
    constexpr size_t kShown = 4;
    if (unitId.size() <= 2 * kShown) return "****";
    return "****" + unitId.substr(unitId.size() - kShown);
}

// The game manager if one exists; never creates one (Instance() would).
const GameManager* ExistingGameManager() {
    if (GameManager::HasInstance()) return GameManager::Instance();
    return engine::FindObjectOfType<GameManager>();
}

void ReleaseOtherFormats() {
    if (AdManager::HasInstance()) AdManager::Instance()->LoadAllOriginAds();
}

}  // namespace

AppOpenAdManager::AppOpenAdManager() = default;
AppOpenAdManager::~AppOpenAdManager() = default;

engine::AdMediation* AppOpenAdManager::Mediation() const {
    return engine::Engine::Current().Service<engine::AdMediation>();
}

void AppOpenAdManager::Awake() {
    Singleton<AppOpenAdManager>::Awake();
    // The switches are static, so a copy going past this point would reset what the remote
    // configuration wrote for the winner.
    if (!HasInstance() || Instance() != this) return;  // a later copy: it is on its way out
    shouldShowOpenAds = true;
    shouldShowResumeAds = true;
    showedFirstOpenAd = false;
    tryGetAoaTime = -1;
    adsState_ = std::make_unique<AdsState>();
    engine::Engine::Current().Provide<AppOpenAdsState>(adsState_.get());
}

void AppOpenAdManager::OnDestroy() {
    // The retry's callback holds `this`, so it must not fire after the object is gone.
    engine::Timer::Cancel(retry_);
    engine::Engine& engine = engine::Engine::Current();
    if (adsState_ && engine.Service<AppOpenAdsState>() == adsState_.get()) engine.Provide<AppOpenAdsState>(nullptr);
}

bool AppOpenAdManager::IsAdAvailable() const {
    const engine::AdMediation* sdk = Mediation();
    return sdk && sdk->IsReady(engine::AdFormat::AppOpen, adUnitId_);
}

void AppOpenAdManager::Init() {
    if (const GameManager* gm = ExistingGameManager()) adUnitId_ = gm->GameSetting.Aoa;
    // Raised before the load is requested, because the handlers drop every report while it is
    // down, even one raised from inside LoadAd.
    inited_ = true;
    LoadAd();
}

void AppOpenAdManager::LoadAd() {
    engine::AdMediation* sdk = Mediation();
    if (!sdk) return;
    engine::Engine::Current().Notify<AdEvents>([](AdEvents& e) { e.AdLoadRequested(engine::AdFormat::AppOpen); });
    sdk->Load(engine::AdFormat::AppOpen, adUnitId_);
}

void AppOpenAdManager::ShowAdIfReady() {
    if (!shouldShowOpenAds) return;
    // Before the game manager is up the ad switch is not consulted.
    if (const GameManager* gm = ExistingGameManager(); gm && gm->GameInited && !GameManager::EnableAds()) return;
    // Coming back to the app in the middle of an interstitial or a video must not put a second
    // full-screen ad over it.
    if (AdManager::HasInstance() && AdManager::Instance()->isWatchingFullscreenAds) return;
    engine::AdMediation* sdk = Mediation();
    if (!sdk || !sdk->IsInitialized()) return;
    if (!IsAdAvailable() || _isShowingAoa) {
        LoadAd();
        return;
    }
    sdk->Show(engine::AdFormat::AppOpen, adUnitId_, "");
}

void AppOpenAdManager::ShowResumeAppAd() {
    if (shouldShowResumeAds) ShowAdIfReady();
}

void AppOpenAdManager::OnAdDisplayed() {
    if (!inited_) return;
    _isShowingAoa = true;
    showedFirstOpenAd = true;
    engine::Log::Debug("Show AOA!");
}

void AppOpenAdManager::OnAdHidden() {
    if (!inited_) return;
    _isShowingAoa = false;
    LoadAd();
    engine::Log::Debug("Hide AOA!");
}

void AppOpenAdManager::OnAdLoaded() {
    if (!inited_) return;
    engine::Log::Debug("Aoa loaded successfully, ID: {}", Masked(adUnitId_));
    // Reloads after a close, a failure or a retry end here: they only keep an ad ready for the
    // next return.
    if (!_isFirstLoad) return;
    _isFirstLoad = false;
    ShowAdIfReady();
    ReleaseOtherFormats();
}

void AppOpenAdManager::OnAdDisplayFailed() {
    if (inited_) LoadAd();
}

float AppOpenAdManager::OnAdLoadFailed() {
    if (!inited_) return 0.0f;
    if (_isFirstLoad) {
        _isFirstLoad = false;
        ReleaseOtherFormats();
    }
    // With the default of -1 nothing is scheduled, and the next load comes from ShowAdIfReady
    // finding no ad. With 5, the retry fires after five seconds and 5 is returned for the
    // observers.
    if (tryGetAoaTime <= 0) {
        engine::Log::Debug("Load AOA Failed.");
        return 0.0f;
    }
    engine::Timer::Cancel(retry_);
    retry_ = engine::Timer::Register(
        static_cast<float>(tryGetAoaTime),
        [this] {
            retry_ = {};
            LoadAd();
        },
        true, this);
    engine::Log::Debug("Load AOA Failed. Retry after {} seconds", tryGetAoaTime);
    return static_cast<float>(tryGetAoaTime);
}

void AppOpenAdManager::OnApplicationPause(bool paused) {
    if (paused)
        awayFromApp_ = true;
    else
        ReturnedToForeground();
}

void AppOpenAdManager::OnApplicationFocus(bool focused) {
    if (!focused)
        awayFromApp_ = true;
    else
        ReturnedToForeground();
}

void AppOpenAdManager::ReturnedToForeground() {
    // A restore from minimise brings both a resume and a focus gain: one return, one offer.
    if (!awayFromApp_) return;
    // Minimising may send both a pause and a focus loss; the first of the two returns lowers the
    // flag and the second stops above. A focus gain with no loss before it, as at launch, offers
    // nothing either.
    awayFromApp_ = false;
    ShowResumeAppAd();
}

}  // namespace ovorun
