/*
 * Brings up the outside services in two independent strands, both begun in Start. The analytics
 * strand waits for an asynchronous dependency check and, if that succeeds, goes on to the remote
 * configuration, the user properties and the messaging hook. The attribution strand runs at once,
 * whatever the check later says. The static helpers look their service up on each call and fall
 * back to false, nothing or an empty string, so callers need no check of their own. The hook is
 * registered by raw pointer and must be removed before it is freed.
 */
#include "game/services/GameServices.h"

#include <chrono>
#include <fmt/format.h>
#include <map>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/Ref.h"
#include "engine/services/Analytics.h"
#include "engine/services/Attribution.h"
#include "engine/services/Messaging.h"
#include "game/analytics/AnalyticManager.h"
#include "game/core/DateTime.h"
#include "game/core/GameManager.h"
#include "game/services/RemoteConfigManager.h"

namespace ovorun {

using engine::Engine;

namespace {

// The local calendar's day of the year, 1 to 366.
int DayOfYear(const DateTime& now) {
    using namespace std::chrono;
    // The offset is added before flooring, so the day changes at local midnight. With an offset of
    // 120 minutes, 23:30 UTC on 31 December becomes 01:30 on 1 January and the result is 1, not
    // 365 or 366.
    const auto local = floor<days>(now.instant() + minutes(now.offsetMinutes()));
    const year_month_day date{local};
    // The difference counts from zero, hence the 1 added: 1 January gives 0 + 1, and 31 December
    // of a leap year 365 + 1 = 366.
    return static_cast<int>((local - sys_days{date.year() / January / 1}).count()) + 1;
}

}  // namespace

// Stores each registration token; received messages are ignored.
class GameServices::MessagingHook final : public engine::MessagingListener {
public:
    explicit MessagingHook(GameServices& owner) : owner_(&owner) {}
    void OnTokenReceived(std::string_view token) override {
        // The weak handle makes a token that arrives after the component is gone a no-op. A newer
        // token overwrites the older one.
        if (GameServices* s = owner_.get()) s->FirebaseMesssageToken = std::string(token);
    }

private:
    engine::Ref<GameServices> owner_;
};

GameServices::GameServices() = default;
GameServices::~GameServices() = default;

// Both conditions are needed: the flag says InitializeFirebase has begun, the pointer that the
// check delivered a service. HasInstance comes first so that a missing component gives false
// without asking for it.
bool GameServices::FirebaseInited() {
    if (!HasInstance()) return false;
    const GameServices* s = Instance();
    return s && s->firebaseInited && s->FirebaseApp != nullptr;
}

void GameServices::SendAttributionEvent(std::string_view eventName, std::string_view key, std::string_view value) {
    if (!Engine::HasCurrent()) return;
    engine::Attribution* attribution = Engine::Current().Service<engine::Attribution>();
    if (!attribution) return;
    attribution->SendEvent(eventName, {{std::string(key), std::string(value)}});
}

std::string GameServices::AttributionDeviceId() {
    if (!Engine::HasCurrent()) return {};
    const engine::Attribution* attribution = Engine::Current().Service<engine::Attribution>();
    return attribution ? attribution->DeviceId() : std::string();
}

void GameServices::Awake() { Singleton<GameServices>::Awake(); }

// Messaging is told to register its token before the dependency check starts, but the hook that
// stores the token is added later, in InitializeFirebase.
void GameServices::Start() {
    Engine& engine = Engine::Current();
    if (auto* messaging = engine.Service<engine::Messaging>()) messaging->SetTokenRegistrationOnInitEnabled(true);

    if (auto* analytics = engine.Service<engine::Analytics>()) {
        engine::Ref<GameServices> self(this);
        // The check finishes later, possibly after this component is destroyed, so the callback
        // holds a weak handle instead of `this`.
        analytics->CheckAndFixDependenciesAsync([self](engine::DependencyStatus status) {
            if (GameServices* s = self.get()) s->OnDependencyStatus(static_cast<int>(status),
                                                                    engine::DependencyStatusName(status));
        });
    } else {
        engine::Log::Info("GameServices: no analytics service here; analytics and the remote configuration stay off.");
    }
    StartAttribution();
}

void GameServices::OnDependencyStatus(int status, std::string_view statusName) {
    if (status != static_cast<int>(engine::DependencyStatus::Available)) {
        engine::Log::Error("Could not resolve all Firebase dependencies: {0}", statusName);
        return;  // analytics stays off for this run, and the remote configuration with it
    }
    // FirebaseApp is set before InitializeFirebase, which dereferences it without a check of its
    // own.
    FirebaseApp = Engine::Current().Service<engine::Analytics>();
    if (FirebaseApp) InitializeFirebase();
}

void GameServices::InitializeFirebase() {
    // Raised before SetUserProperties, so FirebaseInited() already answers true when
    // AnalyticManager is called from there.
    firebaseInited = true;
    if (RemoteConfigManager* remote = RemoteConfigManager::Instance()) remote->StartAsync();
    SetUserProperties();
    FirebaseApp->SetSessionTimeoutDuration(std::chrono::minutes(kSessionTimeoutMinutes));
    if (auto* messaging = Engine::Current().Service<engine::Messaging>()) {
        messaging_ = std::make_unique<MessagingHook>(*this);
        messaging->AddListener(messaging_.get());
    }
}

void GameServices::SetUserProperties() {
    AnalyticManager::SetFirebaseUserProperties("last_login", fmt::format("{}", DayOfYear(DateTime::Now())));
    // The game manager may be absent here, as start-up does not wait for it. The version then
    // comes from a default-built PvGameSetting and the level is reported as 1.
    const GameManager* gm = GameManager::ApplicationIsQuitting() ? nullptr : GameManager::Instance();
    AnalyticManager::SetFirebaseUserProperties("app_version", gm ? gm->GameSetting.GameVersion : PvGameSetting{}.GameVersion);
    AnalyticManager::SetFirebaseUserProperties("current_level", fmt::format("{}", gm ? gm->Data.User.Level : 1));
}

void GameServices::StartAttribution() {
    auto* attribution = Engine::Current().Service<engine::Attribution>();
    if (!attribution) return;
    const GameManager* gm = GameManager::ApplicationIsQuitting() ? nullptr : GameManager::Instance();
    // Copied by value, so the same code serves both the loaded settings and the defaults.
    const PvGameSetting setting = gm ? gm->GameSetting : PvGameSetting{};
    // The debug flag and host are set before InitSDK, and StartSDK comes last, once the keys are
    // in place.
    attribution->SetIsDebug(false);
    attribution->SetHost(setting.AttributionHost);
    attribution->InitSDK(setting.AttributionDevKey, setting.AppstoreID);
    attribution->StartSDK();
}

void GameServices::OnDestroy() {
    // Messaging holds a raw pointer to the hook, so the hook is removed before the reset below
    // frees it. With no current engine there is nothing to remove it from, and it is just freed.
    if (messaging_ && Engine::HasCurrent())
        if (auto* messaging = Engine::Current().Service<engine::Messaging>()) messaging->RemoveListener(messaging_.get());
    messaging_.reset();
}

}  // namespace ovorun
