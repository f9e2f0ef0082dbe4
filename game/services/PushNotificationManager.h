#pragma once
// The game's local notifications: the permission request and channel, and the
// come-back reminder the game manager schedules and cancels. Provides the
// NotificationScheduler seam; must wake before the game manager, whose Awake
// calls StartRequest on a first start. Ids of sent notifications are kept in
// the saved document's `AndroidPNIndexes`, one per type.

#include <string_view>

#include "game/core/CoreServices.h"
#include "game/core/GameData.h"
#include "game/core/Singleton.h"

namespace ovorun {

class PushNotificationManager : public Singleton<PushNotificationManager>, public NotificationScheduler {
public:
    static constexpr const char* TypeName() { return "PushNotificationManager"; }

    static constexpr std::string_view kChannelId = "GameNotification";
    static constexpr std::string_view kChannelName = "Plivon Channel";
    static constexpr std::string_view kChannelDescription = "Generic notifications";
    static constexpr int kChannelImportance = 4;  // high, on the platform's scale
    static constexpr std::string_view kSmallIcon = "icon_0";
    static constexpr std::string_view kLargeIcon = "icon_1";

    // Marks the request made, creates the channel and has the game manager arm its reminder.
    void StartRequest() override;
    // Sends `content` `timer` seconds from now unless notifications are off;
    // records the id only when `type` has none yet.
    void ScheduleNotification(PushNotificationType type, std::string_view content, int timer);
    // Cancels the recorded notification of `type`, if any, and forgets its id.
    void CancelNotification(PushNotificationType noti);

    void Schedule(PushNotificationType type, std::string_view text, int secondsFromNow) override {
        ScheduleNotification(type, text, secondsFromNow);
    }
    void Cancel(PushNotificationType type) override { CancelNotification(type); }

    void Awake() override;
    void OnDestroy() override;

private:
    void CreateNotificationChannel();
};

}  // namespace ovorun
