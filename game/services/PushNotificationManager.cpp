/*
 * Turns the game's reminder requests into platform notifications and remembers one id per type in
 * the saved document, so that a later run can still cancel them. StartRequest records the request,
 * registers the channel, switches notifications on and hands over to the game manager to arm its
 * reminder. Scheduling and cancelling both go through the live document and do nothing before it
 * is loaded. The component offers itself as the NotificationScheduler and withdraws when
 * destroyed.
 */
#include "game/services/PushNotificationManager.h"

#include <chrono>
#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/services/LocalNotifications.h"
#include "engine/services/WallClock.h"
#include "game/core/Database.h"
#include "game/core/GameManager.h"
#include "game/core/PvDebug.h"

namespace ovorun {

using engine::Engine;

namespace {

// Null where no notification service is provided; the callers check for that.
engine::LocalNotifications* Platform() { return Engine::Current().Service<engine::LocalNotifications>(); }

std::chrono::system_clock::time_point Now() {
    // A provided WallClock takes precedence over the system clock, so fire times follow whatever
    // clock the engine runs on.
    const engine::WallClock* clock = Engine::Current().Service<engine::WallClock>();
    return clock ? clock->Now() : std::chrono::system_clock::now();
}

// The live document, or none before the game manager has loaded it.
GameData* Data() {
    GameManager* gm = GameManager::ApplicationIsQuitting() ? nullptr : GameManager::Instance();
    return gm ? &gm->Data : nullptr;
}

}  // namespace

void PushNotificationManager::Awake() {
    Singleton<PushNotificationManager>::Awake();
    // A second copy of the component must not offer itself as the scheduler.
    if (!HasInstance() || Instance() != this) return;
    // A scheduler provided before the start scene (a test's recorder) stays the one in force.
    if (Engine::Current().Service<NotificationScheduler>()) return;
    Engine::Current().Provide<NotificationScheduler>(this);
}

void PushNotificationManager::OnDestroy() {
    Engine& engine = Engine::Current();
    // Withdraws the seam just when this object fills it, so another provider's scheduler stays in
    // place.
    if (engine.Service<NotificationScheduler>() == this) engine.Provide<NotificationScheduler>(nullptr);
}

void PushNotificationManager::StartRequest() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // Set and saved before the channel is created, so the request counts as made even if the later
    // steps do not finish.
    gm->Data.Setting.RequestedPN = true;
    Database::SaveData();
    CreateNotificationChannel();
    PvDebug::Log("PSN >Request for Push Notification");
}

void PushNotificationManager::CreateNotificationChannel() {
    if (engine::LocalNotifications* platform = Platform())
        platform->RegisterNotificationChannel({std::string(kChannelId), std::string(kChannelName),
                                               std::string(kChannelDescription), kChannelImportance});
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // Must be true before SetupOfflinePN: ScheduleNotification returns early while EnablePN is
    // off, and the reminder would be dropped.
    gm->Data.Setting.EnablePN = true;
    Database::SaveData();
    gm->SetupOfflinePN();
}

void PushNotificationManager::ScheduleNotification(PushNotificationType type, std::string_view content, int timer) {
    GameData* data = Data();
    if (!data || !data->Setting.EnablePN) return;
    PvDebug::Log(fmt::format("PSN >Set Notification: {} - After {} secs", content, timer));
    engine::LocalNotifications* platform = Platform();
    if (!platform) return;
    engine::LocalNotification notification;
    notification.text = std::string(content);
    notification.smallIcon = std::string(kSmallIcon);
    notification.largeIcon = std::string(kLargeIcon);
    // The delay becomes an absolute time: a timer of 3600 fires one hour after Now().
    notification.fireTime = Now() + std::chrono::seconds(timer);
    const int id = platform->SendNotification(notification, kChannelId);
    // The first id of a type stays recorded: a second reminder sent meanwhile is not the one a cancel removes.
    if (!data->Setting.AndroidPNIndexes.contains(type)) {
        data->Setting.AndroidPNIndexes[type] = id;
        Database::SaveData();
    }
}

void PushNotificationManager::CancelNotification(PushNotificationType noti) {
    GameData* data = Data();
    if (!data) return;
    auto it = data->Setting.AndroidPNIndexes.find(noti);
    if (it == data->Setting.AndroidPNIndexes.end()) return;
    if (engine::LocalNotifications* platform = Platform()) platform->CancelNotification(it->second);
    // The id is forgotten even when no platform service was there to cancel it, which lets the
    // next ScheduleNotification of this type record its own.
    data->Setting.AndroidPNIndexes.erase(it);
}

}  // namespace ovorun
