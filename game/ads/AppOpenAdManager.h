#pragma once
// The app-open ad: a full-screen ad shown once when the app starts (as soon as
// the first one loads) and offered again on every return to the foreground.
// Its first load attempt, won or lost, releases the loading of the
// interstitial and the rewarded video (AdManager::LoadAllOriginAds), so the
// app-open ad is always requested first. An app-wide singleton living in the
// start scene; Init comes from the mediation adapter once the SDK is up, and
// the adapter forwards the SDK's app-open events to the On... handlers below.
// Provides the scene loader's AppOpenAdsState seam while it lives.

#include <memory>
#include <string>

#include "engine/time/Timer.h"
#include "game/core/Singleton.h"

namespace engine {
class AdMediation;
}

namespace ovorun {

class AppOpenAdManager : public Singleton<AppOpenAdManager> {
public:
    static constexpr const char* TypeName() { return "AppOpenAdManager"; }

    // Switches shared by the whole app. The remote configuration writes the
    // first two and tryGetAoaTime when its fetch completes; decisions made
    // before that use these defaults. The winning instance's Awake puts them
    // back to their defaults, so every run (and every test engine) starts clean.
    static inline bool shouldShowOpenAds = true;    // remote "AppOpenAds": any app-open ad may show
    static inline bool shouldShowResumeAds = true;  // remote "AppResumeAds": one may show on return
    static inline bool showedFirstOpenAd = false;   // one has been displayed in this run
    static inline int tryGetAoaTime = -1;           // remote "TryGetAOATime": retry delay, s; <= 0 no retry

    AppOpenAdManager();
    ~AppOpenAdManager() override;

    // The game settings' `Aoa` unit; empty until Init.
    const std::string& AppOpenAdUnitId() const { return adUnitId_; }
    // The SDK reports an app-open ad ready for the unit.
    bool IsAdAvailable() const;
    bool isShowingAoa() const { return _isShowingAoa; }
    bool inited() const { return inited_; }

    // Called by the mediation adapter once the SDK is initialised: takes the
    // unit from the game settings and requests the first load.
    void Init();
    void LoadAd();
    // Shows the ready ad unless a switch, a full-screen ad being watched, the
    // SDK's state or the lack of a ready ad says no (then it requests a load).
    void ShowAdIfReady();
    void ShowResumeAppAd();

    // The SDK's app-open events, forwarded by the mediation adapter.
    void OnAdDisplayed();
    void OnAdHidden();
    void OnAdLoaded();
    void OnAdDisplayFailed();
    // Returns the seconds until the retry it scheduled, 0 when none.
    float OnAdLoadFailed();

    void Awake() override;
    void OnDestroy() override;
    // A return to the foreground (restored, or focus back after it was lost)
    // offers the resume ad once; leaving does nothing else.
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

private:
    class AdsState;
    engine::AdMediation* Mediation() const;
    void ReturnedToForeground();

    std::string adUnitId_;
    bool _isShowingAoa = false;
    bool _isFirstLoad = true;
    bool inited_ = false;       // Init ran: the SDK's app-open events are heard
    bool awayFromApp_ = false;  // paused or unfocused since the last return
    engine::TimerHandle retry_;  // the retry after a failed load, on unscaled time
    std::unique_ptr<AdsState> adsState_;
};

}  // namespace ovorun
