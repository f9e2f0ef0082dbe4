/*
 * Filters messages by level and hands the rest to the installed sinks, or to stderr when there are
 * none. The sink list and the minimum level sit in one shared state behind Log's static functions.
 * LogCapture is a sink that registers itself for its own lifetime and stores copies of what it
 * receives.
 */
#include "engine/log/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

struct LogState {
    // Not owned: a sink has to be removed before it is destroyed.
    std::vector<LogSink*> sinks;
    LogLevel minimum = LogLevel::Debug;
};

LogState& State() {
    // Built on first use, so logging also works from static initialisers elsewhere.
    static LogState state;
    return state;
}

}  // namespace

std::string_view ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    if (level < state.minimum) return;
    if (state.sinks.empty()) {
        // A string_view need not end in a null character, so its length is passed as the
        // precision.
        std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(ToString(level).size()), ToString(level).data(),
                     static_cast<int>(text.size()), text.data());
        return;
    }
    for (LogSink* sink : state.sinks) sink->Write(level, text);
}

void Log::SetMinimumLevel(LogLevel level) { State().minimum = level; }
LogLevel Log::MinimumLevel() { return State().minimum; }

void Log::AddSink(LogSink* sink) {
    auto& sinks = State().sinks;
    // Adding a sink again changes nothing; a second entry would deliver each message to it twice.
    if (std::find(sinks.begin(), sinks.end(), sink) == sinks.end()) sinks.push_back(sink);
}

void Log::RemoveSink(LogSink* sink) {
    auto& sinks = State().sinks;
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

LogCapture::LogCapture() { Log::AddSink(this); }
LogCapture::~LogCapture() { Log::RemoveSink(this); }

// The text is copied because the view may refer to a temporary, as it does when Log::Info passes
// its formatted string.
void LogCapture::Write(LogLevel level, std::string_view text) { records_.push_back({level, std::string(text)}); }

int LogCapture::Count(LogLevel level, std::string_view fragment) const {
    return static_cast<int>(std::count_if(records_.begin(), records_.end(), [&](const LogRecord& r) {
        return r.level == level && (fragment.empty() || r.text.find(fragment) != std::string::npos);
    }));
}

bool LogCapture::Contains(std::string_view fragment) const {
    return std::any_of(records_.begin(), records_.end(),
                       [&](const LogRecord& r) { return r.text.find(fragment) != std::string::npos; });
}

}  // namespace engine
