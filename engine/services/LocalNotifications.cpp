// The stored table is one JSON text under kStoreKey: the channels, the next id
// and the waiting notifications with their fire times in calendar milliseconds.
// Ids keep counting across restarts, so an id the game saved never names a
// later notification. Every change is saved at once through the store's writer
// thread; a notification that was shown is gone from the table before the
// shower hears of it, so it is shown once even if the game dies meanwhile.

#include "engine/services/LocalNotifications.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/services/WallClock.h"
#include "engine/store/KeyValueStore.h"

namespace engine {
namespace {

using nlohmann::json;
using std::chrono::system_clock;

// Cuts off anything finer than a millisecond, so a fire time read back from the store can be
// slightly earlier than the one the game gave.
int64_t ToMillis(system_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}
system_clock::time_point FromMillis(int64_t ms) { return system_clock::time_point(std::chrono::milliseconds(ms)); }

// Prefers the WallClock service, so whoever provides one decides when notifications fall due; the
// system clock is used only when there is none.
system_clock::time_point CalendarNow(const Engine& engine) {
    const WallClock* clock = engine.Service<WallClock>();
    return clock ? clock->Now() : system_clock::now();
}

}  // namespace

void LoggingNotificationShower::Show(int id, const LocalNotification& notification,
                                     const NotificationChannel& channel) {
    Log::Info("Notification {} on '{}': {}", id, channel.name, notification.text);
}

LocalNotificationCenter::LocalNotificationCenter(Engine& engine, std::unique_ptr<NotificationShower> shower)
    : engine_(engine), shower_(std::move(shower)) {}

LocalNotificationCenter::~LocalNotificationCenter() = default;

// The previous shower is destroyed here. Null is accepted: ShowDue then skips the showing but
// still sends its event.
void LocalNotificationCenter::SetShower(std::unique_ptr<NotificationShower> shower) { shower_ = std::move(shower); }

// Reads the stored table on first use; the methods that touch the table call this first. The flag
// is set before reading, so a table that can't be read is reported and reset once, not at every
// call.
void LocalNotificationCenter::Load() {
    if (loaded_) return;
    loaded_ = true;
    KeyValueStore* store = engine_.store();
    if (!store || !store->HasKey(kStoreKey)) return;
    // With exceptions turned off, broken text yields a discarded value. The throw below then sends
    // it down the same reset path as a missing key or a wrong type, which at() and get() report by
    // throwing.
    const json doc = json::parse(store->GetString(kStoreKey), nullptr, false);
    try {
        if (doc.is_discarded() || !doc.is_object()) throw std::runtime_error("not a JSON object");
        // Filled aside and moved into the members only after every entry has passed, so one bad
        // entry rejects the whole table and never leaves half of it loaded.
        std::vector<NotificationChannel> channels;
        for (const json& c : doc.at("channels"))
            channels.push_back({c.at("id").get<std::string>(), c.at("name").get<std::string>(),
                                c.at("description").get<std::string>(), c.at("importance").get<int>()});
        std::vector<Scheduled> scheduled;
        for (const json& n : doc.at("pending")) {
            Scheduled s;
            s.id = n.at("id").get<int>();
            s.channelId = n.at("channel").get<std::string>();
            s.notification = {n.at("title").get<std::string>(), n.at("text").get<std::string>(),
                              n.at("smallIcon").get<std::string>(), n.at("largeIcon").get<std::string>(),
                              FromMillis(n.at("fireTime").get<int64_t>())};
            if (s.id <= 0) throw std::runtime_error("a notification id is not positive");
            scheduled.push_back(std::move(s));
        }
        const int nextId = doc.at("nextId").get<int>();
        if (nextId <= 0) throw std::runtime_error("the next id is not positive");
        channels_ = std::move(channels);
        scheduled_ = std::move(scheduled);
        nextId_ = nextId;
        // Guards against a stored counter that lags behind the entries: with nextId 3 and a
        // waiting id 5 it becomes 6, so no waiting notification shares its id with a new one.
        for (const Scheduled& s : scheduled_) nextId_ = std::max(nextId_, s.id + 1);
    } catch (const std::exception& e) {
        // Nothing here is the player's progress: start the table afresh.
        Log::Error("The stored local notifications ('{}') can't be read ({}); they are reset.", kStoreKey, e.what());
        channels_.clear();
        scheduled_.clear();
        Store();
    }
}

// Rewrites the whole table at each change. The keys here must match those Load asks for, since a
// missing one makes Load reset everything.
void LocalNotificationCenter::Store() {
    KeyValueStore* store = engine_.store();
    if (!store) return;
    json doc{{"nextId", nextId_}, {"channels", json::array()}, {"pending", json::array()}};
    for (const NotificationChannel& c : channels_)
        doc["channels"].push_back(
            {{"id", c.id}, {"name", c.name}, {"description", c.description}, {"importance", c.importance}});
    for (const Scheduled& s : scheduled_)
        doc["pending"].push_back({{"id", s.id},
                                  {"channel", s.channelId},
                                  {"title", s.notification.title},
                                  {"text", s.notification.text},
                                  {"smallIcon", s.notification.smallIcon},
                                  {"largeIcon", s.notification.largeIcon},
                                  {"fireTime", ToMillis(s.notification.fireTime)}});
    store->SetString(kStoreKey, doc.dump());
    store->Save();
}

// The pointer leads into channels_, so it holds only until a channel is registered or the table is
// reloaded.
const NotificationChannel* LocalNotificationCenter::Channel(std::string_view id) const {
    for (const NotificationChannel& c : channels_)
        if (c.id == id) return &c;
    return nullptr;
}

void LocalNotificationCenter::RegisterNotificationChannel(const NotificationChannel& channel) {
    Load();
    auto it = std::find_if(channels_.begin(), channels_.end(),
                           [&](const NotificationChannel& c) { return c.id == channel.id; });
    // Registering the same channel again writes nothing, so a game can do it at every start.
    // Changed details replace the old ones in place, and waiting notifications pick them up
    // because they refer to the channel by id.
    if (it != channels_.end()) {
        if (it->name == channel.name && it->description == channel.description &&
            it->importance == channel.importance)
            return;
        *it = channel;
    } else {
        channels_.push_back(channel);
    }
    Store();
}

// Returns the new id, or -1 when the channel is unknown, in which case no id is used up. A fire
// time already past is accepted and shown at the next due check.
int LocalNotificationCenter::SendNotification(const LocalNotification& notification, std::string_view channelId) {
    Load();
    if (!Channel(channelId)) {
        Log::Error("Local notification '{}' sent to the unregistered channel '{}'; dropped.", notification.text,
                   channelId);
        return -1;
    }
    const int id = nextId_++;
    scheduled_.push_back({id, std::string(channelId), notification});
    // Saved before the listeners hear of it, so the id they receive is already in the table along
    // with the advanced counter.
    Store();
    engine_.Notify<LocalNotificationEvents>(
        [&](LocalNotificationEvents& e) { e.OnNotificationScheduled(id, notification, channelId); });
    return id;
}

void LocalNotificationCenter::CancelNotification(int id) {
    Load();
    auto it = std::find_if(scheduled_.begin(), scheduled_.end(), [id](const Scheduled& s) { return s.id == id; });
    // An unknown id, or one already shown, is ignored without a save or an event.
    if (it == scheduled_.end()) return;
    scheduled_.erase(it);
    Store();
    engine_.Notify<LocalNotificationEvents>([id](LocalNotificationEvents& e) { e.OnNotificationCanceled(id); });
}

const std::vector<LocalNotificationCenter::Scheduled>& LocalNotificationCenter::scheduled() {
    Load();
    return scheduled_;
}

void LocalNotificationCenter::OnInput() {
    const double now = engine_.clock().unscaledTime;
    if (now < nextCheck_) return;
    // Checks are spaced on the engine's unscaled clock, while due times are compared with the
    // calendar. A notification can therefore appear about kCheckInterval late, and a long frame
    // leads to one check, not several to catch up.
    nextCheck_ = now + kCheckInterval;
    // Nothing to read until the game has used the notifications, or the store was opened for it.
    if (!loaded_ && !engine_.store()) return;
    ShowDue();
}

void LocalNotificationCenter::ShowDue() {
    Load();
    const system_clock::time_point now = CalendarNow(engine_);
    // Due entries are moved out first because the shower and the listeners may send or cancel
    // notifications, which changes scheduled_ during the loop below. They keep table order, not
    // fire-time order: one set for 10:05 and then one for 10:00 are shown in that order at 10:06.
    std::vector<Scheduled> due;
    for (auto it = scheduled_.begin(); it != scheduled_.end();) {
        if (it->notification.fireTime <= now) {
            due.push_back(std::move(*it));
            it = scheduled_.erase(it);
        } else {
            ++it;
        }
    }
    // Spares the store a write at each check that finds nothing due.
    if (due.empty()) return;
    Store();
    for (const Scheduled& s : due) {
        const NotificationChannel* channel = Channel(s.channelId);
        // Used when a stored notification names a channel that isn't in the table, which Load
        // doesn't check. The channel's id then serves as its name, so the notification is still
        // shown.
        const NotificationChannel fallback{s.channelId, s.channelId, {}, 3};
        if (shower_) shower_->Show(s.id, s.notification, channel ? *channel : fallback);
        engine_.Notify<LocalNotificationEvents>(
            [&s](LocalNotificationEvents& e) { e.OnNotificationShown(s.id, s.notification); });
    }
}

}  // namespace engine
