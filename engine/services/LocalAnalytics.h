#pragma once
// The analytics service of this machine: the dependency check answers after a
// short seeded delay (on the engine's unscaled time, so a headless run replays
// it), then every event, user property and the session timeout is written to
// the event log (analytics.jsonl). Nothing is dropped here: the game decides
// what to send. An EngineModule like the other local services (its delayed
// answer runs OnInput): provide it as the Analytics service after AddModule.
// The log outlives it.

#include <cstdint>

#include "engine/core/EngineModule.h"
#include "engine/core/Random.h"
#include "engine/services/Analytics.h"
#include "engine/services/DelayedCalls.h"

namespace engine {

class Engine;
class EventLog;

class LocalAnalytics final : public EngineModule, public Analytics {
public:
    struct Settings {
        // The check answers after a delay drawn in [min, max] seconds of unscaled time.
        float checkDelayMinSeconds = 0.2f;
        float checkDelayMaxSeconds = 0.6f;
        // What the check answers (tests make it fail).
        DependencyStatus checkResult = DependencyStatus::Available;
    };

    // `seed`: the run's seed; the delays draw from a generator of their own.
    LocalAnalytics(Engine& engine, EventLog& log, uint64_t seed, Settings settings);
    LocalAnalytics(Engine& engine, EventLog& log, uint64_t seed)
        : LocalAnalytics(engine, log, seed, Settings{}) {}

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
    void LogEvent(std::string_view name) override;
    void LogEvent(std::string_view name, std::string_view parameterName,
                  std::string_view parameterValue) override;
    void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) override;
    void SetUserProperty(std::string_view name, std::string_view property) override;
    void SetSessionTimeoutDuration(std::chrono::milliseconds timeout) override;

    void OnInput() override;

    EventLog& log() { return log_; }

private:
    Engine& engine_;
    EventLog& log_;
    Random random_;
    DelayedCalls calls_;
    Settings settings_;
};

}  // namespace engine
