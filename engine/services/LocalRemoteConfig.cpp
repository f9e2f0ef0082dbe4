/*
 * Simulates a remote config server from a local JSON file, with delay, throttling and failures. A
 * fetch waits in calls_ until OnInput runs it, then CompleteFetch checks the hourly limit and the
 * network, reads the file and parks the result in fetched_. Activation moves that set into active_
 * and saves it to the store, where the next construction loads it. The getters look in active_
 * first, then in defaults_, and convert whatever type they find.
 */
#include "engine/services/LocalRemoteConfig.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/core/DecimalText.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/services/Reachability.h"
#include "engine/services/WallClock.h"
#include "engine/store/KeyValueStore.h"

namespace engine {
namespace {

using nlohmann::json;
constexpr double kHour = 3600.0;

// Integers are tested before is_number, which accepts them too and would turn 5 into 5.0. Null,
// arrays and objects give no value.
std::optional<RemoteValue> FromJson(const json& v) {
    if (v.is_boolean()) return RemoteValue{v.get<bool>()};
    if (v.is_number_integer()) return RemoteValue{v.get<int64_t>()};
    if (v.is_number()) return RemoteValue{v.get<double>()};
    if (v.is_string()) return RemoteValue{v.get<std::string>()};
    return std::nullopt;
}

json ToJson(const RemoteValue& value) {
    // Writes the alternative actually held, so a double 2.0 is dumped as 2.0 and loads back as a
    // double, not an integer.
    return std::visit([](const auto& v) { return json(v); }, value);
}

// The number must use up the whole text: trailing characters give no value instead of a partial
// one.
std::optional<double> ParseNumber(const std::string& text) {
    double out = 0.0;
    const auto [end, ec] = ReadDecimal(text.data(), text.data() + text.size(), out);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return out;
}

}  // namespace

LocalRemoteConfig::LocalRemoteConfig(Engine& engine, std::filesystem::path dataFolder, uint64_t seed)
    : engine_(engine), serverFile_(std::move(dataFolder) / kServerFileName), random_(seed ^ 0x7265'6d6f'7465ull) {
    // Stored values are read only here, so the engine's store must exist before construction for
    // them to count.
    LoadActive();
}

double LocalRemoteConfig::Now() const { return engine_.clock().unscaledTime; }

// Whole calendar seconds, for the times in info_ and the cache age. Delays and the hourly window
// use Now() instead, so a change of the calendar doesn't shift them.
int64_t LocalRemoteConfig::CalendarNow() const {
    const WallClock* clock = engine_.Service<WallClock>();
    const auto now = clock ? clock->Now() : std::chrono::system_clock::now();
    return std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
}

double LocalRemoteConfig::Latency() { return random_.Range(kMinLatency, kMaxLatency); }

// The only place where queued calls run; without it no callback arrives and no server fetch
// completes.
void LocalRemoteConfig::OnInput() { calls_.RunDue(Now()); }

void LocalRemoteConfig::SetDefaultsAsync(std::map<std::string, RemoteValue, std::less<>> defaults,
                                         std::function<void()> done) {
    // Replaces the earlier defaults as a whole, without merging, and getters see the new ones
    // before done runs.
    defaults_ = std::move(defaults);
    calls_.At(Now(), [done = std::move(done)] {
        if (done) done();
    });
}

void LocalRemoteConfig::FetchAsync(double cacheExpirationSeconds,
                                   std::function<void(const RemoteFetchOutcome&)> done) {
    info_.lastFetchStatus = RemoteFetchStatus::Pending;
    // A fetch younger than the cache lifetime is answered from the cache, without the server.
    if (fetched_ && info_.fetchTime > 0 && cacheExpirationSeconds > 0.0 &&
        static_cast<double>(CalendarNow() - info_.fetchTime) < cacheExpirationSeconds) {
        calls_.At(Now(), [this, done = std::move(done)] {
            info_.lastFetchStatus = RemoteFetchStatus::Success;
            if (done) done({});
        });
        return;
    }
    // Limit, network and file are checked when the delay ends, so what counts is their state then,
    // not at the call.
    calls_.At(Now() + Latency(), [this, done = std::move(done)] { CompleteFetch(done); });
}

void LocalRemoteConfig::CompleteFetch(const std::function<void(const RemoteFetchOutcome&)>& done) {
    // A failure leaves fetched_ and active_ alone, so an earlier fetched set can still be
    // activated.
    const auto fail = [&](RemoteFetchFailureReason reason, std::string message) {
        info_.lastFetchStatus = RemoteFetchStatus::Failure;
        info_.lastFetchFailureReason = reason;
        info_.failureMessage = std::move(message);
        if (done) done({.canceled = false, .faulted = true});
    };
    // Times are appended in order, so the oldest is at the front and dropping from there leaves
    // just the last hour's fetches.
    const double now = Now();
    while (!serverFetches_.empty() && now - serverFetches_.front() >= kHour) serverFetches_.pop_front();
    if (static_cast<int>(serverFetches_.size()) >= kFetchesPerHour) {
        // The next slot opens when the oldest fetch turns an hour old. With fetches at 0, 10, 20,
        // 30 and 40 s, one at 100 s fails and the end time lies 3500 s ahead. Rounding up avoids
        // announcing it early.
        info_.throttledEndTime = CalendarNow() + static_cast<int64_t>(std::ceil(serverFetches_.front() + kHour - now));
        return fail(RemoteFetchFailureReason::Throttled, "too many fetches within an hour");
    }
    const Reachability* reach = engine_.Service<Reachability>();
    if (reach && reach->internetReachability() == NetworkReachability::NotReachable)
        return fail(RemoteFetchFailureReason::Error, "the network is not reachable");
    // Counted before the file is read, so a malformed file uses up a slot, while a throttled or
    // offline attempt doesn't.
    serverFetches_.push_back(now);
    std::optional<Values> server = ReadServer();
    if (!server) return fail(RemoteFetchFailureReason::Error, "the server's values are malformed");
    fetched_ = std::move(*server);
    info_.lastFetchStatus = RemoteFetchStatus::Success;
    info_.lastFetchFailureReason = RemoteFetchFailureReason::None;
    info_.failureMessage.clear();
    info_.fetchTime = CalendarNow();
    // Called last, so the callback finds Info() up to date and may activate the new values at
    // once.
    if (done) done({});
}

std::optional<LocalRemoteConfig::Values> LocalRemoteConfig::ReadServer() {
    std::error_code ec;
    if (!std::filesystem::exists(serverFile_, ec)) return Values{};
    std::ifstream in(serverFile_);
    std::stringstream text;
    if (in) text << in.rdbuf();
    // With false as the last argument, a syntax error gives a discarded value instead of an
    // exception.
    const json doc = in ? json::parse(text.str(), nullptr, false) : json();
    if (!in || doc.is_discarded() || !doc.is_object()) {
        if (!malformedLogged_)
            Log::Error("Remote config file '{}' {}; the fetch fails and the active values stay.",
                       serverFile_.string(), in ? "is not a JSON object" : "can't be read");
        malformedLogged_ = true;
        return std::nullopt;
    }
    Values values;
    for (const auto& [key, value] : doc.items()) {
        // One unusable entry is dropped without failing the fetch. Its message shares
        // malformedLogged_ with the one above, so only the first problem of either kind is logged.
        if (std::optional<RemoteValue> v = FromJson(value)) {
            values[key] = std::move(*v);
        } else if (!malformedLogged_) {
            Log::Error("Remote config file '{}': '{}' is not a bool, number or text; it is left out.",
                       serverFile_.string(), key);
            malformedLogged_ = true;
        }
    }
    return values;
}

void LocalRemoteConfig::ActivateAsync(std::function<void(bool)> done) {
    bool changed = false;
    if (fetched_) {
        // Compared before the move empties the fetched set. A changed type counts too: integer 1
        // differs from 1.0.
        changed = *fetched_ != active_;
        // The whole set is replaced, so a key the server no longer sends falls back to its
        // default.
        active_ = std::move(*fetched_);
        // A moved-from optional still holds a value; without the reset, a second activation would
        // overwrite active_ with the leftover map.
        fetched_.reset();
        StoreActive();
    }
    calls_.At(Now(), [changed, done = std::move(done)] {
        if (done) done(changed);
    });
}

void LocalRemoteConfig::LoadActive() {
    KeyValueStore* store = engine_.store();
    if (!store || !store->HasKey(kActiveKey)) return;
    const json doc = json::parse(store->GetString(kActiveKey), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error("The stored remote config values ('{}') are malformed; the defaults are active.", kActiveKey);
        return;
    }
    for (const auto& [key, value] : doc.items())
        if (std::optional<RemoteValue> v = FromJson(value)) active_[key] = std::move(*v);
}

void LocalRemoteConfig::StoreActive() {
    KeyValueStore* store = engine_.store();
    if (!store) return;
    json doc = json::object();
    for (const auto& [key, value] : active_) doc[key] = ToJson(value);
    store->SetString(kActiveKey, doc.dump());
    store->Save();
}

// The pointer leads into one of the maps, so use it before either is replaced.
const RemoteValue* LocalRemoteConfig::Active(std::string_view key) const {
    if (auto it = active_.find(key); it != active_.end()) return &it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return &it->second;
    return nullptr;
}

bool LocalRemoteConfig::GetBool(std::string_view key) const {
    const RemoteValue* v = Active(key);
    if (!v) return false;
    if (const bool* b = std::get_if<bool>(v)) return *b;
    if (const int64_t* i = std::get_if<int64_t>(v)) return *i != 0;
    if (const double* d = std::get_if<double>(v)) return *d != 0.0;
    const std::string& s = std::get<std::string>(*v);
    // The match is exact and case-sensitive: "True" reads as false.
    return s == "true" || s == "1" || s == "yes" || s == "on";
}

int64_t LocalRemoteConfig::GetLong(std::string_view key) const {
    const RemoteValue* v = Active(key);
    if (!v) return 0;
    if (const bool* b = std::get_if<bool>(v)) return *b ? 1 : 0;
    if (const int64_t* i = std::get_if<int64_t>(v)) return *i;
    const double d = std::holds_alternative<double>(*v) ? std::get<double>(*v)
                                                        : ParseNumber(std::get<std::string>(*v)).value_or(0.0);
    // Converting NaN or a double outside the int64_t range is undefined, so these give 0; the
    // limit sits just below the maximum of about 9.22e18.
    if (!std::isfinite(d) || std::fabs(d) > 9.0e18) return 0;
    // Drops the fraction towards zero: 2.9 gives 2 and -2.9 gives -2.
    return static_cast<int64_t>(d);
}

double LocalRemoteConfig::GetDouble(std::string_view key) const {
    const RemoteValue* v = Active(key);
    if (!v) return 0.0;
    if (const bool* b = std::get_if<bool>(v)) return *b ? 1.0 : 0.0;
    // Integers beyond 2^53 may be rounded here.
    if (const int64_t* i = std::get_if<int64_t>(v)) return static_cast<double>(*i);
    if (const double* d = std::get_if<double>(v)) return *d;
    return ParseNumber(std::get<std::string>(*v)).value_or(0.0);
}

}  // namespace engine
