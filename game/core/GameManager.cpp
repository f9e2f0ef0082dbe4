/*
 * Runs the app from start to quit around one saved document. Awake loads or creates it, works out
 * the reminder delay and starts panels and gameplay; OnEnable and Start hook up and apply the
 * display setting, and Update adds up play time. Pausing or losing focus reports the session
 * counters, then clears and saves them, while quitting clears and saves without a report. Services
 * may be absent, in which case their step is skipped or a default answer is given.
 */
#include "game/core/GameManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/services/DisplaySettings.h"
#include "engine/services/Reachability.h"
#include "engine/time/Time.h"
#include "game/core/ConfigManager.h"
#include "game/core/CoreServices.h"
#include "game/core/Database.h"
#include "game/core/EventGlobalManager.h"

namespace ovorun {

using engine::Engine;

namespace {

// Half an hour past the configured offline time. Worked in 64 bits and held to
// what the scheduler takes: the configuration may be set from anywhere, and an
// int product would overflow for about 36 million minutes.
int ComebackSeconds(int remindMinutes) {
    constexpr std::int64_t kSlackSeconds = 1800;
    // 720 minutes give 43200 + 1800 = 45000 seconds. -30 minutes give exactly 0, and anything
    // lower is held at 0.
    const std::int64_t seconds = std::int64_t{remindMinutes} * 60 + kSlackSeconds;
    return static_cast<int>(std::clamp<std::int64_t>(seconds, 0, std::numeric_limits<int>::max()));
}

}  // namespace

bool GameManager::EnableAds() {
    const RemoteAdsSwitch* remote = Engine::Current().Service<RemoteAdsSwitch>();
    return !remote || remote->AdsEnabled();
}

bool GameManager::NetworkAvailable() {
    const engine::Reachability* r = Engine::Current().Service<engine::Reachability>();
    // A missing service counts as offline, whereas in EnableAds a missing switch leaves ads on.
    return r && r->internetReachability() != engine::NetworkReachability::NotReachable;
}

std::string GameManager::GameVersion() const {
    return fmt::format("{0}.{1}.{2}", GameSetting.GameVersion, GameSetting.BundleVersion, GameSetting.BuildVersion);
}

void GameManager::Awake() {
    // Found through Instance() rather than registered, but it must outlive the
    // start scene whether or not anything has asked for it yet.
    engine::DontDestroyOnLoad(gameObject());
    wheelTime = 14400.0f;
    rewardTime = 600.0f;

    if (std::optional<GameData> loaded = Database::LoadData()) {
        Data = std::move(*loaded);
    } else {
        Data = GameData();
        Database::SaveData(Data);  // the store holds a document from the first start on
    }

    // Without a configuration manager a default GameConfig supplies the minutes. The delay must be
    // stored before SetupOfflinePN runs below, because that call schedules with it.
    ConfigManager* cfg = ConfigManager::Instance();
    const int remindMinutes = cfg ? cfg->Game.MaxOfflineRemindMinute : GameConfig{}.MaxOfflineRemindMinute;
    secondToRemindComeback = ComebackSeconds(remindMinutes);
    if (Data.Setting.RequestedPN) {
        SetupOfflinePN();
    } else if (auto* notifications = Engine::Current().Service<NotificationScheduler>()) {
        // Nothing is scheduled on this path; a start that still finds RequestedPN false comes here
        // again.
        notifications->StartRequest();
    }

    if (auto* steps = Engine::Current().Service<StartupSteps>()) {
        steps->InitPanels();
        steps->LoadGameplay();
    }
    // Set last, once the document is in place and the start-up steps, if there are any, have been
    // called.
    GameInited = true;
}

void GameManager::OnEnable() {
    if (EventGlobalManager* events = EventGlobalManager::Instance())
        events->OnUpdateSetting.AddListener(engine::Bind<&GameManager::UpdateGraphicSetting>(this));
}

void GameManager::OnDestroy() {
    // HasInstance is asked first so that teardown does not reach for a manager that is not there.
    // The method and object must match the pair added in OnEnable, or the listener would stay
    // behind with a pointer to a destroyed object.
    if (EventGlobalManager::HasInstance())
        EventGlobalManager::Instance()->OnUpdateSetting.RemoveListener(
            engine::Bind<&GameManager::UpdateGraphicSetting>(this));
}

void GameManager::Start() {
    // Applies the loaded setting by the same route as a later change: the event reaches
    // UpdateGraphicSetting through the listener added in OnEnable.
    if (EventGlobalManager* events = EventGlobalManager::Instance()) events->OnUpdateSetting.Dispatch();
    if (auto* steps = Engine::Current().Service<StartupSteps>()) steps->InitAds();
}

void GameManager::Update() {
    // Unscaled time, so slowing or stopping the game clock does not slow these counters. Of the
    // three, Logout resets just playTimeInSession.
    const float dt = engine::Time::unscaledDeltaTime();
    Data.User.PlayTimeForGift += dt;
    Data.User.PlayTimeForWheel += dt;
    Data.User.playTimeInSession += dt;
}

void GameManager::UpdateGraphicSetting() {
    engine::DisplaySettings* display = Engine::Current().Service<engine::DisplaySettings>();
    if (!display) return;
    // From the display's native size: halving the current render size would
    // shrink the picture again on every settings change.
    if (Data.Setting.HighPerformance == 1) {
        display->SetTargetFrameRate(60);
        display->SetResolution(display->nativeWidth(), display->nativeHeight(), true);
    } else {
        // Any value other than 1 lands here. Integer division drops the half pixel: 1125 by 2436
        // becomes 562 by 1218.
        display->SetTargetFrameRate(30);
        display->SetResolution(display->nativeWidth() / 2, display->nativeHeight() / 2, true);
    }
}

void GameManager::SetupOfflinePN() {
    if (auto* notifications = Engine::Current().Service<NotificationScheduler>()) {
        // Cancelled first, so that calling this again replaces the pending reminder instead of
        // adding a second one.
        notifications->Cancel(PushNotificationType::REMIND_COMEBACK);
        notifications->Schedule(PushNotificationType::REMIND_COMEBACK, kComebackText, secondToRemindComeback);
    }
    Database::SaveData();
}

void GameManager::PushTracking() {
    Engine& engine = Engine::Current();
    // Leaves before any text is formatted when nobody listens.
    if (!engine.HasAudience<AnalyticsLog>()) return;
    const auto report = [&engine](std::string_view name, std::string_view parameter,
                                  const std::string& value) {
        engine.Notify<AnalyticsLog>([&](AnalyticsLog& a) { a.LogEvent(name, parameter, value); });
    };
    const GameData::UserData& u = Data.User;
    const auto times = [](auto n) { return fmt::format("{} times", n); };
    // The counter holds seconds; the report is in whole milliseconds.
    const auto ms = static_cast<long long>(std::llround(static_cast<double>(u.playTimeInSession) * 1000.0));
    // A session of 12.3456 seconds is reported as "12346 ms", rounded to the nearest millisecond.
    report("PlayTimeInSession", "Tracking", fmt::format("{} ms", ms));
    report("UpgradeTimeInSession", "Tracking", times(u.upgradeTimeInSession));
    report("OpenGiftTimeInSession", "Tracking", times(u.OpenGiftTimeInSession));
    report("GetBonusGiftTimeInSession", "Ads", times(u.bonusGiftTimeInSession));
    report("TouchMoreWheelTimeInSession", "Ads", times(u.touchMoreWheelTimeInSession));
    report("GoToShopTimeInSession", "Tracking", times(u.goToShopTimeInSession));
    report("WatchAdsGetCoinShopInSession", "Ads", times(u.watchAdsShopInSession));
    report("ChestRoomAdsInSession", "Ads", fmt::format("{} time", u.chestRoomAdsInSession));
    report("EggOwned", "Tracking", fmt::format("{}", u.EggOpened.size()));
    report("WatchAdsToUnlockPet", "Ads", fmt::format("{}", u.watchAdsToUnlockPet));
    report("GoToViewEggIslandTime", "Tracking", fmt::format("{}", u.goToViewEggTime));
}

void GameManager::Logout() {
    GameData::UserData& u = Data.User;
    if (u.firstTimePlay) u.firstTimePlay = false;
    u.goToViewEggTime = 0;
    u.chestRoomAdsInSession = 0;
    u.watchAdsShopInSession = 0;
    u.goToShopTimeInSession = 0;
    u.touchMoreWheelTimeInSession = 0;
    u.bonusGiftTimeInSession = 0;
    u.upgradeTimeInSession = 0;
    u.OpenGiftTimeInSession = 0;
    // Stamped before the save below, so the stored document holds this time together with the
    // cleared counters.
    u.LastTimeLogOut = DateTime::Now();
    u.playTimeInSession = 0;
    Database::SaveData();
}

void GameManager::EndPlaySession() {
    // Must come first: Logout zeroes the counters this reads.
    PushTracking();
    Logout();
}

void GameManager::OnApplicationPause(bool paused) {
    if (paused) EndPlaySession();
}

void GameManager::OnApplicationFocus(bool focused) {
    if (!focused) EndPlaySession();
}

void GameManager::OnApplicationQuit() {
    // Saves before the base class does its own quit handling, after which Instance() may give
    // null.
    Logout();
    Singleton<GameManager>::OnApplicationQuit();
}

}  // namespace ovorun
