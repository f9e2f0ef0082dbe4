#pragma once
// The game's one entry to the analytics service. Every event name gets the
// game's prefix (the game settings' `firebaseEventPrefix`: "win_level" goes
// out as "Ovorun_win_level"), and nothing is sent while the service is not
// ready (GameServices::FirebaseInited() false): such events are dropped, there
// is no queue. Each sent call also writes the yellow "Firebase: ..." debug line.
//
// The static operations work with or without an instance. The instance, a
// persistent singleton of the start scene, provides the core's AnalyticsLog
// seam: the flow, the rate popup, the rewarded requests and the game manager's
// session report reach the static LogEvent through Engine::Notify, and the
// trace hears the same calls beside it.

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/services/Analytics.h"
#include "game/core/Singleton.h"

namespace ovorun {

class AnalyticManager final : public Singleton<AnalyticManager> {
public:
    static constexpr const char* TypeName() { return "AnalyticManager"; }

    static void LogEvent(std::string_view eventName);
    // An empty `paramName` sends the event without a parameter (the core's seam passes one so).
    static void LogEvent(std::string_view eventName, std::string_view paramName, std::string_view paramValue);
    static void LogEvent(std::string_view eventName, std::span<const engine::AnalyticsParameter> parameters);
    // Sets the user property `eventName` (prefixed) to `property`.
    static void SetFirebaseUserProperties(std::string_view eventName, std::string_view property);
    // `name` with the game's prefix: "{prefix}_{name}".
    static std::string GetCorrectEventName(std::string_view name);

    AnalyticManager();
    ~AnalyticManager() override;

    void Awake() override;
    void OnDestroy() override;
    // The revenue sums reach the store before the app may be ended (AnalyticsRevenueAds::Persist).
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    class Seam;
    std::unique_ptr<Seam> seam_;
};

}  // namespace ovorun
