/*
 * Turns each record into one JSON line and gets the lines onto disk in batches. Append formats
 * under the mutex into one of two buffers; WriterLoop wakes on its period, on a flush request, on
 * a large buffer or on stopping, and hands the swapped buffer to WriteOut. Flushes are tracked by
 * two counters, `requested_` and `done_`, which is how FlushAndWait knows its own lines were
 * handled. In a build without threads the same WriteBuffered runs on the caller's thread through
 * WriteInPlace.
 */
#include "engine/services/EventLog.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdio>
#include <iterator>
#include <system_error>

#include "engine/core/Threads.h"
#include "engine/log/Log.h"

// Design: the frame thread only formats into `pending_`; the writer swaps that
// buffer for its own empty one and appends it to the file with the lock
// released, so neither thread waits on the other for long and, once both
// buffers have grown, nothing allocates. The writer never logs (the log's sinks
// belong to the frame thread): it leaves the failure in `writeError_`, which
// the next Append or Flush reports, once.

namespace engine {

namespace {

constexpr size_t kInitialBuffer = 16 * 1024;
// A burst this large is written without waiting for the writer's next round.
constexpr size_t kEagerBytes = 64 * 1024;
constexpr auto kWriterPeriod = std::chrono::seconds(1);

// Advances `state` by a fixed step and scrambles the result. Each step can be undone, so two
// different states never give the same number.
uint64_t SplitMix64(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Writes `text` as a quoted JSON string and returns the advanced output position, which the caller
// must carry on from.
template <typename Out>
Out WriteString(Out out, std::string_view text) {
    *out++ = '"';
    for (const char c : text) {
        switch (c) {
            case '"':
                *out++ = '\\';
                *out++ = '"';
                break;
            case '\\':
                *out++ = '\\';
                *out++ = '\\';
                break;
            case '\n':
                *out++ = '\\';
                *out++ = 'n';
                break;
            case '\r':
                *out++ = '\\';
                *out++ = 'r';
                break;
            case '\t':
                *out++ = '\\';
                *out++ = 't';
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20)
                    out = fmt::format_to(out, "\\u{:04x}", static_cast<unsigned>(c));
                else
                    *out++ = c;
        }
    }
    *out++ = '"';
    return out;
}

// UTC, milliseconds: "2026-01-01T00:00:12.345Z".
template <typename Out>
Out WriteTime(Out out, std::chrono::system_clock::time_point at) {
    using namespace std::chrono;
    // floor rounds towards the past, so 12.3456 s prints as 12.345, and the time of day left after
    // taking off `day` is never negative, even before 1970.
    const auto ms = floor<milliseconds>(at);
    const auto day = floor<days>(ms);
    const year_month_day date{day};
    const hh_mm_ss<milliseconds> time{ms - day};
    return fmt::format_to(out, "{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", static_cast<int>(date.year()),
                          static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                          time.hours().count(), time.minutes().count(), time.seconds().count(),
                          time.subseconds().count());
}

}  // namespace

// The session line is appended before the writer starts, so it takes sequence number 1 and heads
// the session's first batch.
EventLog::EventLog(std::filesystem::path file, std::string sessionId,
                   std::function<std::chrono::system_clock::time_point()> now)
    : file_(std::move(file)), sessionId_(std::move(sessionId)), now_(std::move(now)) {
    pending_.reserve(kInitialBuffer);
    writing_.reserve(kInitialBuffer);
    // Every app start opens its session with a line of its own, so a session without events still counts.
    Append("session", "");
    // Without threads the lines go out in place, at each flush and when the buffer is full.
    if constexpr (kThreadsAvailable) writer_ = std::thread(&EventLog::WriterLoop, this);
}

EventLog::~EventLog() {
    {
        // Set under the mutex, so the writer can't miss it between testing its condition and going
        // to sleep. The join then waits for a last round that writes what is left.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (writer_.joinable()) writer_.join();
    if constexpr (!kThreadsAvailable) WriteInPlace();
    // Comes after the last write, so a failure in that write is still logged.
    ReportWriteError();
}

// The same seed gives the same id, and different seeds give different ids, since both the xor and
// the mixing are one-to-one. Short values are padded with zeros to 16 digits.
std::string EventLog::MakeSessionId(uint64_t seed) {
    uint64_t state = seed ^ 0x5E5510A1D0C0FFEEull;
    return fmt::format("{:016x}", SplitMix64(state));
}

void EventLog::Append(std::string_view kind, std::string_view name, std::span<const Field> fields) {
    // An empty `now_` falls back to the system clock.
    const auto now = now_ ? now_() : std::chrono::system_clock::now();
    bool eager = false;
    {
        std::lock_guard lock(mutex_);
        // Counted before the failure test, so records() keeps rising after the file has been given
        // up, though nothing more is buffered.
        ++seq_;
        if (failed_) return;
        auto out = std::back_inserter(pending_);
        out = fmt::format_to(out, "{{\"session\":\"{}\",\"seq\":{},\"time\":\"", sessionId_, seq_);
        out = WriteTime(out, now);
        out = fmt::format_to(out, "\",\"kind\":");
        out = WriteString(out, kind);
        if (!name.empty()) {
            out = fmt::format_to(out, ",\"name\":");
            out = WriteString(out, name);
        }
        if (!fields.empty()) {
            out = fmt::format_to(out, ",\"params\":{{");
            for (size_t i = 0; i < fields.size(); ++i) {
                if (i) *out++ = ',';
                out = WriteString(out, fields[i].name);
                *out++ = ':';
                // Text is quoted and escaped, a finite number is written bare. JSON has no
                // infinity or NaN, so those become null and the line stays parseable.
                if (const auto* text = std::get_if<std::string_view>(&fields[i].value))
                    out = WriteString(out, *text);
                else if (const double v = std::get<double>(fields[i].value); std::isfinite(v))
                    out = fmt::format_to(out, "{}", v);
                else
                    out = fmt::format_to(out, "null");
            }
            *out++ = '}';
        }
        *out++ = '}';
        *out++ = '\n';
        // Decided under the lock and acted on after it, so the woken writer doesn't run straight
        // into a mutex still held here.
        eager = pending_.size() >= kEagerBytes;
    }
    if (eager) wake_.notify_one();
    if (eager && !kThreadsAvailable) WriteInPlace();
    ReportWriteError();
}

void EventLog::Flush() {
    {
        std::lock_guard lock(mutex_);
        ++requested_;
    }
    wake_.notify_one();
    if constexpr (!kThreadsAvailable) WriteInPlace();
    ReportWriteError();
}

void EventLog::FlushAndWait() {
    if constexpr (!kThreadsAvailable) {
        Flush();
        return;
    }
    {
        std::unique_lock lock(mutex_);
        // Waits for a count rather than a flag, because one round may serve several requests: if a
        // round serves up to 3, the callers waiting for 2 and for 3 both go on. A failed write
        // advances `done_` too, so this doesn't hang on a bad disk.
        const uint64_t target = ++requested_;
        wake_.notify_one();
        written_.wait(lock, [&] { return done_ >= target; });
    }
    ReportWriteError();
}

void EventLog::ReportWriteError() {
    std::string error;
    {
        std::lock_guard lock(mutex_);
        // `errorReported_` keeps this to one message however many writes fail. The text is copied
        // so that logging happens with the mutex released.
        if (writeError_.empty() || errorReported_) return;
        errorReported_ = true;
        error = writeError_;
    }
    Log::Error("Analytics log: cannot write {} ({}); events of this session are no longer recorded.",
               file_.string(), error);
}

void EventLog::WriterLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait_for(lock, kWriterPeriod,
                       [&] { return stopping_ || requested_ != done_ || pending_.size() >= kEagerBytes; });
        // Read before the write, under the same lock as the swap. A stop that arrives during the
        // disk write is seen in the next round, which also takes the lines added meanwhile.
        const bool stop = stopping_;
        WriteBuffered(lock);
        written_.notify_all();
        if (stop) return;
    }
}

void EventLog::WriteInPlace() {
    std::unique_lock lock(mutex_);
    WriteBuffered(lock);
}

void EventLog::WriteBuffered(std::unique_lock<std::mutex>& lock) {
    // Taken together with the swap, so it covers just the requests whose lines are in this buffer.
    // If `requested_` goes from 4 to 5 during the write, `done_` becomes 4 and the next round
    // starts at once.
    const uint64_t serving = requested_;
    std::swap(pending_, writing_);
    lock.unlock();  // the disk's time is nobody else's wait
    if (!writing_.empty()) WriteOut(writing_);
    writing_.clear();
    lock.lock();
    done_ = serving;
}

// Must be called with the mutex released, since a failure locks it here. A chunk that fails is not
// retried: the caller clears it.
void EventLog::WriteOut(std::string& chunk) {
    std::error_code ec;
    // The error code only keeps this from throwing; a folder that couldn't be made shows up as a
    // failed open below.
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    std::FILE* f = std::fopen(file_.c_str(), "ab");
    bool ok = f && std::fwrite(chunk.data(), 1, chunk.size(), f) == chunk.size();
    // The close comes first in the test so that it runs even after a short write. It counts as
    // well, because buffered bytes may only reach the disk there.
    if (f) ok = std::fclose(f) == 0 && ok;
    if (ok) return;
    const std::string why = std::error_code(errno, std::generic_category()).message();
    std::lock_guard lock(mutex_);
    failed_ = true;
    writeError_ = why;
}

}  // namespace engine
