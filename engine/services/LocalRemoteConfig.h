#pragma once
// The remote configuration on this machine. The "server" is remote_config.json
// in the data folder: one JSON object of key → value (bool, number or text),
// read when a fetch reaches it, a seeded moment after the fetch was asked for
// (engine time: simulated headless). An absent file is a server with no values;
// a malformed one makes the fetch fail (logged once per run) and keeps the
// active values. Activated values are kept in the engine's store, so they are
// the active ones at the next start. More than kFetchesPerHour fetches within an
// hour are throttled, as the real service does with eager clients.
// An EngineModule: provide it as the RemoteConfig service after AddModule.

#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/core/EngineModule.h"
#include "engine/core/Random.h"
#include "engine/services/DelayedCalls.h"
#include "engine/services/RemoteConfig.h"

namespace engine {

class Engine;

class LocalRemoteConfig final : public EngineModule, public RemoteConfig {
public:
    static constexpr const char* kServerFileName = "remote_config.json";
    // The store key of the activated values (a JSON object).
    static constexpr const char* kActiveKey = "RemoteConfig.Active";
    static constexpr int kFetchesPerHour = 5;
    // Seconds between a call and its answer, drawn per call.
    static constexpr float kMinLatency = 0.2f;
    static constexpr float kMaxLatency = 1.5f;

    // Reads the server file in `dataFolder`; draws latencies from its own generator seeded by `seed`.
    LocalRemoteConfig(Engine& engine, std::filesystem::path dataFolder, uint64_t seed);

    void SetDefaultsAsync(std::map<std::string, RemoteValue, std::less<>> defaults,
                          std::function<void()> done) override;
    void FetchAsync(double cacheExpirationSeconds, std::function<void(const RemoteFetchOutcome&)> done) override;
    void ActivateAsync(std::function<void(bool)> done) override;
    bool GetBool(std::string_view key) const override;
    int64_t GetLong(std::string_view key) const override;
    double GetDouble(std::string_view key) const override;
    RemoteFetchInfo Info() const override { return info_; }

    void OnInput() override;

private:
    using Values = std::map<std::string, RemoteValue, std::less<>>;
    const RemoteValue* Active(std::string_view key) const;
    double Now() const;
    int64_t CalendarNow() const;
    double Latency();
    void CompleteFetch(const std::function<void(const RemoteFetchOutcome&)>& done);
    // The server's values, or none when its file is malformed (logged once).
    std::optional<Values> ReadServer();
    void LoadActive();
    void StoreActive();

    Engine& engine_;
    std::filesystem::path serverFile_;
    Random random_;
    DelayedCalls calls_;
    Values defaults_;
    Values active_;
    std::optional<Values> fetched_;  // fetched and not yet activated
    RemoteFetchInfo info_;
    std::deque<double> serverFetches_;  // engine times of this run's fetches that reached the server
    bool malformedLogged_ = false;
};

}  // namespace engine
