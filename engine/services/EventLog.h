#pragma once
// The local services' record of what they were asked to send: one JSON object
// per line in `analytics.jsonl` of the data folder, e.g.
//   {"session":"5f3a9c21d0e4b817","seq":3,"time":"2026-01-01T00:00:12.345Z",
//    "kind":"event","name":"Ovorun_win_level","params":{"level":"2"}}
// `kind` tells who wrote it: "event" and "user_property" (LocalAnalytics),
// "session_timeout", "attribution" (LocalAttribution), and local diagnostics
// such as "ad" (what the ad stack asked for and got; never sent anywhere),
// which `ovorun --report` reads back. Every app start is a new session.
//
// Append formats into a buffer on the caller's thread (no disk access, and no
// allocation once the buffer has grown); a writer thread appends the buffer to
// the file about once a second, at Flush and when the log goes. A failed write
// logs one error and the log carries on without the file.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <variant>

namespace engine {

class EventLog {
public:
    static constexpr std::string_view kFileName = "analytics.jsonl";

    // One field of a record's "params" object: text or a number.
    struct Field {
        std::string_view name;
        std::variant<std::string_view, double> value;
    };

    // Appends to `file` (created with its folder when missing). `now` gives the
    // calendar time of each record (the engine's wall clock: simulated headless).
    EventLog(std::filesystem::path file, std::string sessionId,
             std::function<std::chrono::system_clock::time_point()> now);
    // Writes what is still buffered, then stops the writer.
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // A 16-hex-digit session id drawn from `seed` (a headless run passes its
    // seed so its log replays; a window run passes something fresh).
    static std::string MakeSessionId(uint64_t seed);

    // One record; `name` may be empty (then it is left out), as may `fields`.
    void Append(std::string_view kind, std::string_view name, std::span<const Field> fields = {});
    // Asks the writer to write what is buffered now (a scene load, the quit); does not wait.
    void Flush();
    // Writes everything buffered before returning (tests, tools).
    void FlushAndWait();

    const std::string& sessionId() const { return sessionId_; }
    const std::filesystem::path& file() const { return file_; }
    // Records appended so far this session.
    int64_t records() const { return seq_; }

private:
    void WriterLoop();
    // Without threads: writes what is buffered, on the caller's thread.
    void WriteInPlace();
    // Writes what is buffered and counts the flushes asked so far as done; takes `lock` held.
    void WriteBuffered(std::unique_lock<std::mutex>& lock);
    void WriteOut(std::string& chunk);
    // On the caller's thread: logs the writer's failure, once.
    void ReportWriteError();

    std::filesystem::path file_;
    std::string sessionId_;
    std::function<std::chrono::system_clock::time_point()> now_;
    int64_t seq_ = 0;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable written_;
    std::string pending_;     // filled by Append, under mutex_
    std::string writing_;     // the writer's, swapped with pending_
    uint64_t requested_ = 0;  // flush requests made
    uint64_t done_ = 0;       // flush requests served
    bool stopping_ = false;
    bool failed_ = false;     // the writer could not write: stop buffering
    std::string writeError_;  // why, for ReportWriteError
    bool errorReported_ = false;
    std::thread writer_;
};

}  // namespace engine
