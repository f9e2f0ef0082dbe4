/*
 * Turns analytics calls into event log records, and answers the dependency check from a timer.
 * Events, user properties and the session timeout are appended inside the call itself and don't
 * wait for the check to have answered. The check takes a longer path: it draws a delay, queues the
 * answer in calls_, and OnInput runs it once the engine's unscaled clock has got that far. The
 * answer therefore depends on OnInput being called.
 */
#include "engine/services/LocalAnalytics.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/services/EventLog.h"

namespace engine {

std::string_view DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdaterequired:
            return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer. The
    // switch has no default, so a compiler can warn when a new status lacks its case.
    return "UnavailableOther";
}

LocalAnalytics::LocalAnalytics(Engine& engine, EventLog& log, uint64_t seed, Settings settings)
    : engine_(engine), log_(log), random_(seed ^ 0xA7A1F71C5ull), settings_(settings) {}

void LocalAnalytics::OnInput() {
    calls_.RunDue(engine_.clock().unscaledTime);
}

void LocalAnalytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    // Negative bounds rise to 0 and hi never falls below lo, so the range is valid whatever order
    // the settings come in: min 0.6 with max 0.2 gives lo 0.2 and hi 0.2, a fixed delay.
    const float lo = std::max(0.0f, std::min(settings_.checkDelayMinSeconds, settings_.checkDelayMaxSeconds));
    const float hi = std::max(lo, settings_.checkDelayMaxSeconds);
    const DependencyStatus status = settings_.checkResult;
    calls_.At(engine_.clock().unscaledTime + random_.Range(lo, hi), [done = std::move(done), status] {
        if (done) done(status);
    });
}

void LocalAnalytics::LogEvent(std::string_view name) {
    log_.Append("event", name);
}

void LocalAnalytics::LogEvent(std::string_view name, std::string_view parameterName,
                              std::string_view parameterValue) {
    // Without a parameter name the value is dropped too, and the event is written bare.
    if (parameterName.empty()) {
        log_.Append("event", name);
        return;
    }
    const EventLog::Field field{parameterName, parameterValue};
    log_.Append("event", name, {&field, 1});
}

void LocalAnalytics::LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) {
    // The revenue events come with a banner's every refresh, mid-run: a handful of parameters
    // are viewed from the stack, so writing one allocates nothing.
    constexpr size_t kOnStack = 16;
    // Declared out here because `fields` only points into one of them and must stay valid until
    // Append. Sixteen parameters still fit the array; a seventeenth sends the whole set to the
    // vector.
    std::array<EventLog::Field, kOnStack> onStack;
    std::vector<EventLog::Field> onHeap;
    const auto view = [](const AnalyticsParameter& p) -> EventLog::Field {
        // Anything but text is taken as a double, and std::get throws on another alternative, so a
        // new value type needs its own branch.
        if (const auto* text = std::get_if<std::string_view>(&p.value)) return {p.name, *text};
        return {p.name, std::get<double>(p.value)};
    };
    std::span<const EventLog::Field> fields;
    if (parameters.size() <= kOnStack) {
        for (size_t i = 0; i < parameters.size(); ++i) onStack[i] = view(parameters[i]);
        fields = std::span<const EventLog::Field>(onStack.data(), parameters.size());
    } else {
        onHeap.reserve(parameters.size());
        for (const AnalyticsParameter& p : parameters) onHeap.push_back(view(p));
        fields = onHeap;
    }
    log_.Append("event", name, fields);
}

void LocalAnalytics::SetUserProperty(std::string_view name, std::string_view property) {
    const EventLog::Field field{"value", property};
    log_.Append("user_property", name, {&field, 1});
}

void LocalAnalytics::SetSessionTimeoutDuration(std::chrono::milliseconds timeout) {
    // A floating-point duration keeps the fraction: 1500 ms is written as 1.5.
    const EventLog::Field field{"seconds", std::chrono::duration<double>(timeout).count()};
    log_.Append("session_timeout", "", {&field, 1});
}

}  // namespace engine
