#pragma once
// The analytics service as the game's AnalyticManager and the revenue report
// talk to it: a dependency check first, then events, user properties and the
// session timeout. A phone build backs it with the real SDK; this machine with
// LocalAnalytics, which writes every call as a JSON line in the data folder.
// Names and values go out as the caller gives them: prefixing and readiness
// are the game's business.

#include <chrono>
#include <functional>
#include <span>
#include <string_view>
#include <variant>

namespace engine {

// What the dependency check reports, as the SDKs name it.
enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled = 1,
    UnavailableInvalid = 2,
    UnavailableMissing = 3,
    UnavailablePermission = 4,
    UnavailableUpdaterequired = 5,
    UnavailableUpdating = 6,
    UnavailableOther = 7,
};

// The status's name as the SDK prints it ("Available", "UnavailableOther").
std::string_view DependencyStatusName(DependencyStatus status);

// One typed event parameter: text or a floating-point number. It views its
// texts: they need only outlive the LogEvent call (which copies what it keeps).
struct AnalyticsParameter {
    std::string_view name;
    std::variant<std::string_view, double> value;
};

class Analytics {
public:
    virtual ~Analytics() = default;

    // Checks (and where it can, fixes) what the SDK needs; `done(status)` runs
    // later on the frame thread, never inside this call.
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;

    virtual void LogEvent(std::string_view name) = 0;
    virtual void LogEvent(std::string_view name, std::string_view parameterName,
                          std::string_view parameterValue) = 0;
    virtual void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) = 0;
    virtual void SetUserProperty(std::string_view name, std::string_view property) = 0;
    // After this long in the background a return to the app starts a new session.
    virtual void SetSessionTimeoutDuration(std::chrono::milliseconds timeout) = 0;
};

}  // namespace engine
