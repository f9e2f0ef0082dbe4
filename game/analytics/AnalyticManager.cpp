#include "game/analytics/AnalyticManager.h"

#include <fmt/format.h>

#include <iterator>

#include "engine/core/Engine.h"
#include "engine/object/FindObjects.h"
#include "game/analytics/AnalyticsRevenueAds.h"
#include "game/core/CoreServices.h"
#include "game/core/GameManager.h"
#include "game/core/PvDebug.h"
#include "game/services/GameServices.h"

namespace ovorun {

namespace {

// The analytics service once it is ready (GameServices' app object is this
// service); null while events must be dropped.
engine::Analytics* ReadyService() {
    if (!GameServices::FirebaseInited()) return nullptr;
    return engine::Engine::Current().Service<engine::Analytics>();
}

std::string_view Prefix() {
    static const PvGameSetting defaults;
    // Never created from here: an event must not make a game manager.
    const GameManager* gm =
        GameManager::HasInstance() ? GameManager::Instance() : engine::FindObjectOfType<GameManager>();
    return gm ? std::string_view(gm->GameSetting.firebaseEventPrefix)
              : std::string_view(defaults.firebaseEventPrefix);
}

// The prefixed name in a buffer of the frame thread that keeps its capacity: the shield and
// magnet are asked for in the middle of a run, whose frames allocate nothing.
std::string_view PrefixedName(std::string_view name) {
    static std::string buffer;
    buffer.clear();
    fmt::format_to(std::back_inserter(buffer), "{0}_{1}", Prefix(), name);
    return buffer;
}

void DebugLine(std::string_view eventName) {
    if (PvDebug::Wanted()) PvDebug::Log(fmt::format("Firebase: {}", eventName), PvColor::Yellow);
}

}  // namespace

// The core's calls arrive here through Engine::Notify; the static operations do the rest.
class AnalyticManager::Seam final : public AnalyticsLog {
public:
    void LogEvent(std::string_view name, std::string_view parameterName, std::string_view value) override {
        AnalyticManager::LogEvent(name, parameterName, value);
    }
};

AnalyticManager::AnalyticManager() : seam_(std::make_unique<Seam>()) {}
AnalyticManager::~AnalyticManager() = default;

void AnalyticManager::Awake() {
    Singleton<AnalyticManager>::Awake();
    if (Instance() != this) return;
    engine::Engine::Current().Provide<AnalyticsLog>(seam_.get());
}

void AnalyticManager::OnApplicationPause(bool paused) {
    if (paused) AnalyticsRevenueAds::Persist();
}

void AnalyticManager::OnApplicationQuit() {
    Singleton<AnalyticManager>::OnApplicationQuit();
    AnalyticsRevenueAds::Persist();
}

void AnalyticManager::OnDestroy() {
    AnalyticsRevenueAds::Persist();
    engine::Engine& engine = engine::Engine::Current();
    if (engine.Service<AnalyticsLog>() == seam_.get()) engine.Provide<AnalyticsLog>(nullptr);
}

std::string AnalyticManager::GetCorrectEventName(std::string_view name) {
    return std::string(PrefixedName(name));
}

void AnalyticManager::LogEvent(std::string_view eventName) {
    engine::Analytics* analytics = ReadyService();
    if (!analytics) return;
    DebugLine(eventName);
    analytics->LogEvent(PrefixedName(eventName));
}

void AnalyticManager::LogEvent(std::string_view eventName, std::string_view paramName,
                               std::string_view paramValue) {
    engine::Analytics* analytics = ReadyService();
    if (!analytics) return;
    DebugLine(eventName);
    if (paramName.empty())
        analytics->LogEvent(PrefixedName(eventName));
    else
        analytics->LogEvent(PrefixedName(eventName), paramName, paramValue);
}

void AnalyticManager::LogEvent(std::string_view eventName,
                               std::span<const engine::AnalyticsParameter> parameters) {
    engine::Analytics* analytics = ReadyService();
    if (!analytics) return;
    DebugLine(eventName);
    analytics->LogEvent(PrefixedName(eventName), parameters);
}

void AnalyticManager::SetFirebaseUserProperties(std::string_view eventName, std::string_view property) {
    engine::Analytics* analytics = ReadyService();
    if (!analytics) return;
    if (PvDebug::Wanted())
        PvDebug::Log(fmt::format("Firebase Set User Property: {}, value: {}", eventName, property),
                     PvColor::Yellow);
    analytics->SetUserProperty(PrefixedName(eventName), property);
}

}  // namespace ovorun
