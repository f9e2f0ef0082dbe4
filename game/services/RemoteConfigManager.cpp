/*
 * Carries the remote values from the service into the game in a chain of callbacks: defaults
 * registered, one frame waited, fetch, active values read, fetched values activated. The order of
 * the last two is what delays new values to the next start. Each callback holds a weak handle to
 * the manager and looks the service up again, since either may be gone by then. Applied values
 * land in the manager's fields, and the app-open ones also in AppOpenAdManager's statics. Numbers
 * outside their range are logged and replaced by a fallback.
 */
#include "game/services/RemoteConfigManager.h"

#include <chrono>
#include <cmath>
#include <fmt/format.h>
#include <limits>
#include <map>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/Ref.h"
#include "engine/services/RemoteConfig.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/core/DateTime.h"
#include "game/core/PvDebug.h"

namespace ovorun {

using engine::Engine;

namespace {

// Null without a current engine as well as without the service, so late callbacks can call it
// during shutdown.
engine::RemoteConfig* Service() {
    return Engine::HasCurrent() ? Engine::Current().Service<engine::RemoteConfig>() : nullptr;
}

std::string CalendarText(int64_t secondsSinceEpoch) {
    // The offset of 0 makes this a UTC time: 86400 seconds is midnight on 2 January 1970.
    const DateTime::Instant instant{std::chrono::seconds(secondsSinceEpoch)};
    return DateTime(instant, 0).ToIsoString();
}

// A whole remote number held to int; one outside it is refused (logged) for `fallback`.
int WholeValue(std::string_view key, int64_t value, int min, int fallback) {
    // Checked while still 64 bits wide, because a cast first would hide the overflow. A value of
    // 5000000000 is above 2147483647 and gives the fallback; with a minimum of 0, so does -1.
    if (value < min || value > std::numeric_limits<int>::max()) {
        engine::Log::Error("Remote config '{}' = {} is out of range ({} to {}); using {}.", key, value, min,
                           std::numeric_limits<int>::max(), fallback);
        return fallback;
    }
    return static_cast<int>(value);
}

}  // namespace

// The game manager's ad switch reads the applied `AdsEnabled` (true until a fetch says otherwise).
class RemoteConfigManager::AdsSwitch final : public RemoteAdsSwitch {
public:
    explicit AdsSwitch(RemoteConfigManager& owner) : owner_(&owner) {}
    bool AdsEnabled() const override {
        const RemoteConfigManager* m = owner_.get();
        // Once the manager is gone the answer is true, the same as the field's default.
        return !m || m->AdsEnabled;
    }

private:
    engine::Ref<RemoteConfigManager> owner_;
};

RemoteConfigManager::RemoteConfigManager() = default;
RemoteConfigManager::~RemoteConfigManager() = default;

void RemoteConfigManager::Awake() {
    Singleton<RemoteConfigManager>::Awake();
    if (!HasInstance() || Instance() != this) return;  // a doomed copy provides nothing
    // A switch provided before the start scene (a test's, a tool's) stays the one in force.
    if (Engine::Current().Service<RemoteAdsSwitch>()) return;
    // Owned here while the engine is given the raw pointer, so OnDestroy has to withdraw it before
    // the member is freed.
    adsSwitch_ = std::make_unique<AdsSwitch>(*this);
    Engine::Current().Provide<RemoteAdsSwitch>(adsSwitch_.get());
}

void RemoteConfigManager::OnDestroy() {
    // Null when Awake returned early, as for a duplicate or when another switch was already in
    // force; there is then nothing to withdraw.
    if (!adsSwitch_) return;
    Engine& engine = Engine::Current();
    // Another provider may have replaced the switch since Awake, and that one is left alone.
    if (engine.Service<RemoteAdsSwitch>() == adsSwitch_.get()) engine.Provide<RemoteAdsSwitch>(nullptr);
}

void RemoteConfigManager::StartAsync() {
    engine::RemoteConfig* remote = Service();
    if (!remote) return;
    // These values match the initial values of the manager's fields for the keys ReadActiveValues
    // reads, so reading the active set before any activation changes nothing.
    std::map<std::string, engine::RemoteValue, std::less<>> defaults{
        {std::string(kMinValueRevenue), 0.1},
        {std::string(kMaxDaySendRevenue), int64_t{1}},
        {std::string(kAppOpenAds), true},
        {std::string(kAppResumeAds), true},
        {std::string(kAdsEnabled), true},
        {std::string(kTryGetAOATime), int64_t{-1}},
        {std::string(kWaterfallTierCount), int64_t{3}},
        {std::string(kTestFillAOA), false},
    };
    engine::Ref<RemoteConfigManager> self(this);
    remote->SetDefaultsAsync(std::move(defaults), [self] {
        if (RemoteConfigManager* m = self.get()) m->OnDefaultsSet();
    });
}

void RemoteConfigManager::OnDefaultsSet() {
    // The routine is started before the flag is raised, so on the first pass it finds the flag
    // down and yields a frame before fetching.
    StartCoroutine(WaitForFetch());
    fetcheCompleted = true;
}

// Despite its name, the flag awaited here says that the defaults are registered, not that a fetch
// is done.
engine::Routine RemoteConfigManager::WaitForFetch() {
    while (!fetcheCompleted) co_await engine::NextFrame();
    FetchDataAsync();
}

void RemoteConfigManager::FetchDataAsync() {
    engine::RemoteConfig* remote = Service();
    if (!remote) return;
    engine::Ref<RemoteConfigManager> self(this);
    // A cache lifetime of zero: always ask the server.
    remote->FetchAsync(0.0, [self](const engine::RemoteFetchOutcome& outcome) {
        if (RemoteConfigManager* m = self.get()) m->FetchComplete(outcome);
    });
}

// Works in two stages. The outcome of this call decides whether the active values are applied; the
// service's own last-fetch status then decides whether to activate. The second stage runs after a
// canceled or faulted outcome too.
void RemoteConfigManager::FetchComplete(const engine::RemoteFetchOutcome& outcome) {
    engine::RemoteConfig* remote = Service();
    if (!remote) return;
    Engine& engine = Engine::Current();
    // Canceled is tested before faulted, here and in the branches below, so an outcome with both
    // flags set counts as canceled.
    const char* result = outcome.canceled ? "canceled" : outcome.faulted ? "error" : "success";
    engine.Notify<RemoteConfigEvents>([result](RemoteConfigEvents& e) { e.OnRemoteConfigFetched(result); });
    if (outcome.canceled) {
        PvDebug::Log("Fetch canceled.");
    } else if (outcome.faulted) {
        PvDebug::Log("Fetch encountered an error.");
    } else {
        PvDebug::Log("Fetch completed successfully!");
        // The active set, before the new values are activated below: they count from the next start.
        ReadActiveValues();
        // Raised after the fields are filled and before observers are told, so
        // OnRemoteConfigApplied sees a ready manager with the new values.
        RemoteConfigReady = true;
        engine.Notify<RemoteConfigEvents>([this](RemoteConfigEvents& e) { e.OnRemoteConfigApplied(*this); });
    }

    // Asked for after the values were read, since the Success case replaces the active set.
    const engine::RemoteFetchInfo info = remote->Info();
    switch (info.lastFetchStatus) {
        case engine::RemoteFetchStatus::Success: {
            engine::Ref<RemoteConfigManager> self(this);
            remote->ActivateAsync([self](bool) {
                engine::RemoteConfig* r = Service();
                // Activation ends asynchronously. If the manager or the service is gone by then,
                // observers are not told.
                if (!self.get() || !r) return;
                PvDebug::Log(fmt::format("Remote data loaded and ready (last fetch time {0}).",
                                         CalendarText(r->Info().fetchTime)));
                Engine::Current().Notify<RemoteConfigEvents>([](RemoteConfigEvents& e) { e.OnRemoteConfigActivated(); });
            });
            break;
        }
        case engine::RemoteFetchStatus::Failure:
            if (info.lastFetchFailureReason == engine::RemoteFetchFailureReason::Throttled)
                PvDebug::Log("Fetch throttled until " + CalendarText(info.throttledEndTime));
            else
                PvDebug::Log("Fetch failed for unknown reason");
            break;
        case engine::RemoteFetchStatus::Pending:
            PvDebug::Log("Latest Fetch call still pending.");
            break;
    }
}

// Needs the service to exist: FetchComplete has checked it just before, and the pointer is not
// checked again here.
void RemoteConfigManager::ReadActiveValues() {
    const engine::RemoteConfig* remote = Service();
    AppOpenAds = remote->GetBool(kAppOpenAds);
    // Copied to the static as well, because the app-open code reads its own switches and not this
    // manager's fields.
    AppOpenAdManager::shouldShowOpenAds = AppOpenAds;
    PvDebug::Log(fmt::format("AppOpenAds {}", AppOpenAds));

    AppResumeAds = remote->GetBool(kAppResumeAds);
    AppOpenAdManager::shouldShowResumeAds = AppResumeAds;
    PvDebug::Log(fmt::format("AppResumeAds {}", AppResumeAds));

    // The fallback is the value already held, so a refused number leaves the field as it was: a
    // remote -1 keeps the initial 1.
    config_max_day_send_revenue =
        WholeValue(kMaxDaySendRevenue, remote->GetLong(kMaxDaySendRevenue), 0, config_max_day_send_revenue);
    PvDebug::Log(fmt::format("config_max_day_send_revenue {}", config_max_day_send_revenue));

    const double minRevenue = remote->GetDouble(kMinValueRevenue);
    // Rejects NaN, infinities and negative amounts. The upper bound matters for the cast below, as
    // converting a double beyond float's range is undefined behaviour.
    if (std::isfinite(minRevenue) && minRevenue >= 0.0 && minRevenue <= std::numeric_limits<float>::max()) {
        min_value_revenue = static_cast<float>(minRevenue);
    } else {
        engine::Log::Error("Remote config '{}' = {} is not a revenue in dollars; using {}.", kMinValueRevenue,
                           minRevenue, min_value_revenue);
    }
    PvDebug::Log(fmt::format("min_value_revenue {}", min_value_revenue));

    AdsEnabled = remote->GetBool(kAdsEnabled);
    PvDebug::Log(fmt::format("AdsEnabled {}", AdsEnabled));

    const int64_t retry = remote->GetLong(kTryGetAOATime);
    // Negative numbers are allowed here, so the minimum is int's own and -1 passes. A number that
    // does not fit falls back to -1, not to the current value as above.
    TryGetAOATime = WholeValue(kTryGetAOATime, retry, std::numeric_limits<int>::min(), -1);
    AppOpenAdManager::tryGetAoaTime = TryGetAOATime;
    PvDebug::Log(fmt::format("TryGetAOATime {}", TryGetAOATime));
}

}  // namespace ovorun
