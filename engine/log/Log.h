#pragma once
// Levelled log. Messages go to every installed sink; with no sink installed they
// go to stderr. Tests install a LogCapture to read what was logged.

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

std::string_view ToString(LogLevel level);

struct LogRecord {
    LogLevel level;
    std::string text;
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view text) = 0;
};

class Log {
public:
    static void Write(LogLevel level, std::string_view text);

    template <typename... Args>
    static void Debug(fmt::format_string<Args...> f, Args&&... args) {
        if (LogLevel::Debug < MinimumLevel()) return;  // a dropped line costs no formatting
        Write(LogLevel::Debug, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Info(fmt::format_string<Args...> f, Args&&... args) {
        if (LogLevel::Info < MinimumLevel()) return;  // a dropped line costs no formatting
        Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> f, Args&&... args) {
        if (LogLevel::Warning < MinimumLevel()) return;  // a dropped line costs no formatting
        Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> f, Args&&... args) {
        if (LogLevel::Error < MinimumLevel()) return;  // a dropped line costs no formatting
        Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
    }

    // Messages below this level are dropped before formatting reaches a sink.
    static void SetMinimumLevel(LogLevel level);
    static LogLevel MinimumLevel();

    static void AddSink(LogSink* sink);
    static void RemoveSink(LogSink* sink);
};

// Collects every record while it lives; installed on construction, removed on
// destruction. While a capture is installed, stderr stays quiet.
class LogCapture final : public LogSink {
public:
    LogCapture();
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(LogLevel level, std::string_view text) override;

    const std::vector<LogRecord>& Records() const { return records_; }
    void Clear() { records_.clear(); }
    // Number of records at `level` whose text contains `fragment` (all when empty).
    int Count(LogLevel level, std::string_view fragment = {}) const;
    bool Contains(std::string_view fragment) const;

private:
    std::vector<LogRecord> records_;
};

}  // namespace engine
