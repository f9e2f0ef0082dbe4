/*
 * Keeps two records of the same traffic. Every event or user property adds a readable line to
 * calls, in the order sent, while events with a parameter list also add a structured entry to
 * typed, so tests can compare numbers with a tolerance instead of as text. MakeAnalyticsReady
 * connects a service to a new GameServices object and needs a running engine world to create it
 * in.
 */
#pragma once
// An analytics service that remembers what it was sent, one line per call
// ("Ovorun_RateAction result=No"), and a start-up that makes it ready.

#include <fmt/format.h>

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/services/Analytics.h"
#include "game/services/GameServices.h"

namespace testsupport {

struct RecordingAnalytics final : engine::Analytics {
    // A typed event as sent, its texts copied (the parameters only view them).
    struct Typed {
        std::string name;
        std::vector<std::pair<std::string, std::variant<std::string, double>>> parameters;
        // Gives -1 when the event has no parameter called value, which no real revenue equals. A
        // value sent as text would make std::get throw.
        double Value() const {
            for (const auto& [name, value] : parameters)
                if (name == "value") return std::get<double>(value);
            return -1.0;
        }
        // Gives an empty string when the parameter is absent, and throws if it was sent as a
        // number.
        std::string Text(std::string_view parameter) const {
            for (const auto& [name, value] : parameters)
                if (name == parameter) return std::get<std::string>(value);
            return {};
        }
    };
    std::vector<std::string> calls;
    std::vector<Typed> typed;

    // The callback is never called, so the dependency check stays unanswered and readiness has to
    // be set by hand.
    void CheckAndFixDependenciesAsync(std::function<void(engine::DependencyStatus)>) override {}
    void LogEvent(std::string_view name) override { calls.emplace_back(name); }
    void LogEvent(std::string_view name, std::string_view parameter, std::string_view value) override {
        calls.push_back(fmt::format("{} {}={}", name, parameter, value));
    }
    void LogEvent(std::string_view name, std::span<const engine::AnalyticsParameter> parameters) override {
        std::string line(name);
        Typed sent{std::string(name), {}};
        for (const auto& p : parameters) {
            // The variant is either a text view or a double, so whatever is not text is read as a
            // number. Texts are copied because the views may end with the call. A placement of
            // Shop and a value of 0.5 append " placement=Shop value=0.5" to the line.
            if (const auto* text = std::get_if<std::string_view>(&p.value)) {
                line += fmt::format(" {}={}", p.name, *text);
                sent.parameters.emplace_back(std::string(p.name), std::string(*text));
            } else {
                line += fmt::format(" {}={}", p.name, std::get<double>(p.value));
                sent.parameters.emplace_back(std::string(p.name), std::get<double>(p.value));
            }
        }
        calls.push_back(line);
        typed.push_back(std::move(sent));
    }
    void SetUserProperty(std::string_view name, std::string_view property) override {
        calls.push_back(fmt::format("property {}={}", name, property));
    }
    void SetSessionTimeoutDuration(std::chrono::milliseconds) override {}
};

// The state GameServices reaches once the dependency check said "available".
inline ovorun::GameServices& MakeAnalyticsReady(engine::Analytics& analytics) {
    auto& services = engine::GameObject::Create("GameServices").AddComponent<ovorun::GameServices>();
    // Stores the address of the caller's object, which must therefore stay alive while the
    // services use it.
    services.FirebaseApp = &analytics;
    services.firebaseInited = true;
    return services;
}

}  // namespace testsupport
