#pragma once
// The attribution SDK on this machine: keeps a device identifier per data
// folder (in attribution_id, made on the first InitSDK) and records every event
// it is sent in the local services' log (kind "attribution"). The developer key
// and host are accepted as they come and never written anywhere.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/services/Attribution.h"

namespace engine {

class EventLog;

class LocalAttribution final : public Attribution {
public:
    static constexpr const char* kIdFileName = "attribution_id";

    // `log` finds the local services' log at each event (null: the event is
    // only counted). A new identifier is drawn from `seed`, so a fresh headless
    // folder replays.
    LocalAttribution(std::function<EventLog*()> log, std::filesystem::path dataFolder, uint64_t seed);

    void SetIsDebug(bool debug) override { debug_ = debug; }
    void SetHost(std::string_view host) override { hostSet_ = !host.empty(); }
    void InitSDK(std::string_view devKey, std::string_view appId) override;
    void StartSDK() override;
    std::string DeviceId() const override { return deviceId_; }
    void SendEvent(std::string_view eventName, const std::map<std::string, std::string>& values) override;

    bool started() const { return started_; }
    int eventsSent() const { return eventsSent_; }

private:
    std::function<EventLog*()> log_;
    std::filesystem::path idFile_;
    uint64_t seed_;
    std::string deviceId_;
    bool debug_ = false;
    bool hostSet_ = false;
    bool initialised_ = false;
    bool started_ = false;
    bool warnedNotStarted_ = false;
    int eventsSent_ = 0;
};

}  // namespace engine
