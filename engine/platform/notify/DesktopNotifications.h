#pragma once
// Shows due local notifications on the desktop through libnotify. Every
// libnotify call runs on the shower's own worker thread, so a slow or missing
// notification server (Xvfb, CI) never holds up a frame; each notification is
// also logged on the frame thread, and when the server could not be reached
// that is said once. Window builds only (the window layer links libnotify).

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "engine/services/LocalNotifications.h"

namespace engine {

class DesktopNotificationShower final : public NotificationShower {
public:
    explicit DesktopNotificationShower(std::string appName = "Ovorun");
    // Waits for the notification being handed to the server, drops the rest.
    ~DesktopNotificationShower() override;
    DesktopNotificationShower(const DesktopNotificationShower&) = delete;
    DesktopNotificationShower& operator=(const DesktopNotificationShower&) = delete;

    void Show(int id, const LocalNotification& notification, const NotificationChannel& channel) override;

private:
    struct Job {
        std::string summary;
        std::string body;
        std::string icon;
        bool urgent = false;
    };
    void WorkerLoop();

    std::string appName_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::atomic<bool> serverFailed_{false};
    bool failureTold_ = false;
    std::string failure_;  // why the server failed; written before serverFailed_ is set
    std::thread worker_;
};

}  // namespace engine
