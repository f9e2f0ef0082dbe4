/*
 * Passes notifications from the calling thread to a worker through a queue guarded by mutex_. Show
 * logs and enqueues; WorkerLoop takes one job at a time and makes the libnotify calls with the
 * lock released. The first failure is final: the worker stores the reason, then raises
 * serverFailed_, after which Show queues nothing more and the worker discards what is left.
 */
#include "engine/platform/notify/DesktopNotifications.h"

#include <libnotify/notify.h>

#include "engine/log/Log.h"

namespace engine {

// worker_ is the last member declared, so the mutex, queue and flags already exist when the thread
// starts using them.
DesktopNotificationShower::DesktopNotificationShower(std::string appName)
    : appName_(std::move(appName)), worker_([this] { WorkerLoop(); }) {}

DesktopNotificationShower::~DesktopNotificationShower() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock, so the worker cannot miss it between testing its wait condition and
        // falling asleep.
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    worker_.join();
}

void DesktopNotificationShower::Show(int id, const LocalNotification& notification,
                                     const NotificationChannel& channel) {
    Log::Info("Notification {} on '{}': {}", id, channel.name, notification.text);
    // The acquire pairs with the worker's release store, making failure_ visible once the flag
    // reads true.
    if (serverFailed_.load(std::memory_order_acquire)) {
        if (!failureTold_) {
            std::lock_guard<std::mutex> lock(mutex_);
            Log::Warning("No desktop notification server ({}); notifications are only logged.", failure_);
        }
        failureTold_ = true;
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A notification with no title shows the channel's name, as a phone does with the app's.
        jobs_.push_back({notification.title.empty() ? channel.name : notification.title, notification.text,
                         notification.largeIcon, channel.importance >= 4});
    }
    wake_.notify_one();
}

void DesktopNotificationShower::WorkerLoop() {
    bool initialised = false;
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) break;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Drains jobs queued before Show noticed the failure, without trying the server again.
        if (serverFailed_.load(std::memory_order_acquire)) continue;
        // Started on the first job, so a run without notifications never initialises libnotify.
        if (!initialised) initialised = notify_init(appName_.c_str());
        GError* error = nullptr;
        bool shown = false;
        if (initialised) {
            // Icons are named for the phone's resources; the desktop gets the game's generic one.
            NotifyNotification* n = notify_notification_new(job.summary.c_str(), job.body.c_str(), "applications-games");
            notify_notification_set_urgency(n, job.urgent ? NOTIFY_URGENCY_CRITICAL : NOTIFY_URGENCY_NORMAL);
            shown = notify_notification_show(n, &error);
            g_object_unref(G_OBJECT(n));
        }
        if (!shown) {
            std::lock_guard<std::mutex> lock(mutex_);
            // error is still null when notify_init failed, hence the fixed text; otherwise the
            // message is copied before the GError is freed.
            failure_ = error ? error->message : "libnotify could not start";
            serverFailed_.store(true, std::memory_order_release);
        }
        if (error) g_error_free(error);
    }
    if (initialised) notify_uninit();
}

}  // namespace engine
