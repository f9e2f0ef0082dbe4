#pragma once
// Local notifications with channels: the game sends one to a channel for a
// calendar moment and may cancel it by the id it got back. The platform shows
// it when it falls due. On this machine LocalNotificationCenter keeps them in
// the engine's store (key kStoreKey, apart from the saved game) and, when one
// falls due while the game runs, hands it to a NotificationShower: a desktop
// notification in the window (engine/platform/notify), a log line headless.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineModule.h"

namespace engine {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;  // the platform's scale: 4 is high
};

struct LocalNotification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    std::chrono::system_clock::time_point fireTime;
};

class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;
    virtual void RegisterNotificationChannel(const NotificationChannel& channel) = 0;
    // Returns the notification's id (positive); -1 when the channel is unknown (logged).
    virtual int SendNotification(const LocalNotification& notification, std::string_view channelId) = 0;
    // An unknown id is ignored.
    virtual void CancelNotification(int id) = 0;
};

// Shows a notification that fell due. Must not block the frame.
class NotificationShower {
public:
    virtual ~NotificationShower() = default;
    virtual void Show(int id, const LocalNotification& notification, const NotificationChannel& channel) = 0;
};

// Logs what it would show (headless runs, machines without a notification server).
class LoggingNotificationShower final : public NotificationShower {
public:
    void Show(int id, const LocalNotification& notification, const NotificationChannel& channel) override;
};

// Hears what the local notifications do (the trace, tests): Engine::Notify with
// no provider, observers only.
class LocalNotificationEvents {
public:
    virtual ~LocalNotificationEvents() = default;
    virtual void OnNotificationScheduled(int /*id*/, const LocalNotification&, std::string_view /*channelId*/) {}
    virtual void OnNotificationCanceled(int /*id*/) {}
    virtual void OnNotificationShown(int /*id*/, const LocalNotification&) {}
};

class Engine;

// The local notifications of this machine. An EngineModule that looks for due
// notifications once a second of engine time (the calendar is the engine's
// WallClock when one is provided, else the system's). A stored table that can't
// be read is logged once and reset: only this key, never the saved game.
class LocalNotificationCenter final : public EngineModule, public LocalNotifications {
public:
    static constexpr const char* kStoreKey = "LocalNotifications";
    static constexpr double kCheckInterval = 1.0;

    struct Scheduled {
        int id = 0;
        std::string channelId;
        LocalNotification notification;
    };

    LocalNotificationCenter(Engine& engine, std::unique_ptr<NotificationShower> shower);
    ~LocalNotificationCenter() override;

    void RegisterNotificationChannel(const NotificationChannel& channel) override;
    int SendNotification(const LocalNotification& notification, std::string_view channelId) override;
    void CancelNotification(int id) override;

    void SetShower(std::unique_ptr<NotificationShower> shower);
    // The notifications waiting to fall due, in id order.
    const std::vector<Scheduled>& scheduled();
    // Shows what is due now, without waiting for the next check.
    void ShowDue();

    void OnInput() override;

private:
    void Load();
    void Store();
    const NotificationChannel* Channel(std::string_view id) const;

    Engine& engine_;
    std::unique_ptr<NotificationShower> shower_;
    std::vector<NotificationChannel> channels_;
    std::vector<Scheduled> scheduled_;
    int nextId_ = 1;
    bool loaded_ = false;
    double nextCheck_ = 0.0;
};

}  // namespace engine
