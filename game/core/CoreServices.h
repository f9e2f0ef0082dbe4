#pragma once
// What the core framework asks of subsystems built on top of it. Each interface
// is implemented by the subsystem that owns the work and provided to the engine
// (engine::Engine::Provide) when that subsystem starts; the core looks them up
// at the moment of the call and skips a call whose service is not there.
// Tools (the trace) watch beside a provider with Engine::Observe; the calls
// that they must hear go through Engine::Notify, to the provider and then them.

#include <string_view>

#include "game/core/GameData.h"

namespace ovorun {

// The analytics facade: one named event with one parameter.
class AnalyticsLog {
public:
    virtual ~AnalyticsLog() = default;
    virtual void LogEvent(std::string_view name, std::string_view parameterName, std::string_view value) = 0;
};

// Local notifications of the game.
class NotificationScheduler {
public:
    virtual ~NotificationScheduler() = default;
    // Asks the player for permission once; calls GameManager::SetupOfflinePN when granted.
    virtual void StartRequest() = 0;
    virtual void Cancel(PushNotificationType type) = 0;
    virtual void Schedule(PushNotificationType type, std::string_view text, int secondsFromNow) = 0;
};

// The remote configuration's ad switch.
class RemoteAdsSwitch {
public:
    virtual ~RemoteAdsSwitch() = default;
    virtual bool AdsEnabled() const = 0;
};

// The rating popup.
class RatePrompt {
public:
    virtual ~RatePrompt() = default;
    virtual void Show() = 0;
};

// The ad manager's interstitials, as the game asks for them.
class InterstitialAds {
public:
    virtual ~InterstitialAds() = default;
    // `placement` names the moment ("Win game"); `id` is the ad kind (1 an interstitial).
    virtual void ShowInterstitial(std::string_view placement, int id) = 0;
};

// The popup that tells the player the network is gone.
class NoInternetPopup {
public:
    virtual ~NoInternetPopup() = default;
    virtual void Show() = 0;
};

// Tells the player that progress can't be saved (a read-only or full disk,
// another game on the same folder), in the interface's warning notice. Called
// when the store opens so and at each save that fails (a commit that failed on
// the store's writer thread, at the save after it); the player hears it once a
// run, as soon as the interface is up.
class SaveProblemNotice {
public:
    virtual ~SaveProblemNotice() = default;
    virtual void ShowSaveProblem(std::string_view message) = 0;
};

// Hears every save of the game's document as the game makes it (tools: traces,
// replays): when the store takes it to commit, on the frame thread, so that a
// traced run replays exactly whatever the disk's speed. The store's writer
// commits it a moment later, or keeps it pending when the commit fails.
class SaveObserver {
public:
    virtual ~SaveObserver() = default;
    virtual void OnSaved(std::string_view storedText) = 0;
};

// Start-up work of later subsystems that the game manager runs in its order:
// the panel manager, the background load of the gameplay scene, the ad stack.
class StartupSteps {
public:
    virtual ~StartupSteps() = default;
    virtual void InitPanels() = 0;
    virtual void LoadGameplay() = 0;
    virtual void InitAds() = 0;
};

}  // namespace ovorun
