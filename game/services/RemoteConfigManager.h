#pragma once
// The remote configuration as the game reads it: registers the defaults of its
// table, fetches the server's values and hands them to the ad and revenue code.
// Values are read from the ACTIVE set when the fetch completes and only then
// are the newly fetched ones activated, so a fetch takes effect at the next app
// start; the first start runs on the defaults below. Started by GameServices
// once the analytics service is ready (never when its dependency check fails).
// It provides the game manager's RemoteAdsSwitch seam from `AdsEnabled`.

#include <memory>
#include <string_view>

#include "engine/time/Routine.h"
#include "game/core/CoreServices.h"
#include "game/core/Singleton.h"

namespace engine {
struct RemoteFetchOutcome;
}

namespace ovorun {

class RemoteConfigManager;

// Hears the remote configuration's steps (the trace, tests): Engine::Notify
// with no provider, observers only.
class RemoteConfigEvents {
public:
    virtual ~RemoteConfigEvents() = default;
    // `result` is "success", "error" or "canceled".
    virtual void OnRemoteConfigFetched(std::string_view /*result*/) {}
    // The values just applied from the active set.
    virtual void OnRemoteConfigApplied(const RemoteConfigManager&) {}
    // The fetched values were activated: they are the active set from the next start on.
    virtual void OnRemoteConfigActivated() {}
};

class RemoteConfigManager : public Singleton<RemoteConfigManager> {
public:
    static constexpr const char* TypeName() { return "RemoteConfigManager"; }

    // Remote keys, as the server spells them.
    static constexpr std::string_view kMinValueRevenue = "min_value_revenue";
    static constexpr std::string_view kMaxDaySendRevenue = "config_max_day_send_revenue";
    static constexpr std::string_view kAppOpenAds = "AppOpenAds";
    static constexpr std::string_view kAppResumeAds = "AppResumeAds";
    static constexpr std::string_view kAdsEnabled = "AdsEnabled";
    static constexpr std::string_view kTryGetAOATime = "TryGetAOATime";
    static constexpr std::string_view kWaterfallTierCount = "WaterfallTierCount";
    static constexpr std::string_view kTestFillAOA = "TestFillAOA";

    // The applied values; these defaults hold until a fetch completes (AnalyticsRevenueAds reads the first two).
    float min_value_revenue = 0.1f;
    int config_max_day_send_revenue = 1;
    bool AdsEnabled = true;
    bool AppOpenAds = true;
    bool AppResumeAds = true;
    int TryGetAOATime = -1;

    // The fetched values have been applied (once per run, at the first fetch's completion).
    bool RemoteConfigReady = false;
    // The defaults are registered and the fetch may start.
    bool fetcheCompleted = false;

    RemoteConfigManager();
    ~RemoteConfigManager() override;

    // Registers the defaults, then fetches on the frame after that completes.
    // Does nothing without a remote configuration service.
    void StartAsync();

    void Awake() override;
    void OnDestroy() override;

private:
    class AdsSwitch;
    void OnDefaultsSet();
    engine::Routine WaitForFetch();
    void FetchDataAsync();
    void FetchComplete(const engine::RemoteFetchOutcome& outcome);
    void ReadActiveValues();

    std::unique_ptr<AdsSwitch> adsSwitch_;
};

}  // namespace ovorun
