#include "engine/store/StoreWriter.h"

// The writer has a connection of its own rather than sharing the frame
// thread's behind a lock: in WAL mode a reader never waits for a commit in
// progress, so the frame's reads stay cheap while the writer syncs. SQLite
// connections are each used by one thread only; the mutex guards the mailbox
// (one waiting batch, a checkpoint request, the outcome) and is never held
// while SQLite runs. The log is not thread-safe and is the frame thread's, so
// the writer's lines travel back in the outcome.

#include <sqlite3.h>

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Threads.h"
#include "engine/store/internal/Sqlite.h"

namespace engine {
namespace {

using store::BindText;
using store::Execute;
using store::FaultOf;
using store::ResetOnExit;

// Folding the log in costs milliseconds, so it happens at chosen moments and,
// as a safety net for long sessions, after this many commits.
constexpr int kCommitsPerCheckpoint = 1000;
// A disk that fails every checkpoint says so a few times, not for ever.
constexpr size_t kMostLinesHeld = 16;

}  // namespace

std::unique_ptr<StoreWriter> StoreWriter::Start(const std::filesystem::path& file, int busyTimeoutMs, int& result) {
    sqlite3* db = nullptr;
    result = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (db) {
        sqlite3_extended_result_codes(db, 1);
        // Another program's commit holds the lock for milliseconds; the writer waits it out, not a frame.
        sqlite3_busy_timeout(db, busyTimeoutMs);
    }
    if (result == SQLITE_OK) {
        // Per connection: each commit is one durable append, and checkpoints are ours to time.
        for (const char* sql : {"PRAGMA synchronous=FULL", "PRAGMA wal_autocheckpoint=0"})
            if ((result = Execute(db, sql)) != SQLITE_OK) break;
    }
    if (result != SQLITE_OK) {
        if (db) result = sqlite3_extended_errcode(db);
        sqlite3_close(db);
        return nullptr;
    }
    std::unique_ptr<StoreWriter> writer(new StoreWriter(db, file));
    // Preparing reads the schema, which also opens the log here, on the frame thread.
    if (!writer->Prepare()) {
        result = sqlite3_extended_errcode(db);
        return nullptr;
    }
    // Without threads every batch commits as it is handed (Work, from Hand).
    if constexpr (kThreadsAvailable) writer->thread_ = std::thread(&StoreWriter::Run, writer.get());
    return writer;
}

StoreWriter::StoreWriter(sqlite3* db, std::filesystem::path file) : db_(db), file_(std::move(file)) {}

bool StoreWriter::Prepare() {
    const struct {
        sqlite3_stmt** statement;
        const char* sql;
    } statements[] = {
        {&put_, "INSERT OR REPLACE INTO kv(key, type, value) VALUES(?1, ?2, ?3)"},
        {&delete_, "DELETE FROM kv WHERE key = ?1"},
        {&begin_, "BEGIN"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
    };
    for (const auto& s : statements)
        if (sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.statement, nullptr) != SQLITE_OK)
            return false;
    return true;
}

StoreWriter::~StoreWriter() {
    Stop();
    for (sqlite3_stmt* s : {put_, delete_, begin_, commit_, rollback_}) sqlite3_finalize(s);
    sqlite3_close(db_);
}

void StoreWriter::Hand(Batch batch) {
    std::optional<Batch> replaced;
    {
        const std::lock_guard lock(mutex_);
        replaced = std::exchange(waiting_, std::move(batch));
    }
    wake_.notify_one();
    if constexpr (!kThreadsAvailable) WorkInPlace();
    // `replaced` is freed here, outside the lock.
}

void StoreWriter::AskCheckpoint() {
    {
        const std::lock_guard lock(mutex_);
        // One fold after the waiting batch also does the work of one asked before it.
        checkpointAfterWaiting_ = waiting_.has_value();
        checkpointAsked_ = true;
    }
    wake_.notify_one();
    if constexpr (!kThreadsAvailable) WorkInPlace();
}

void StoreWriter::Wait() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !waiting_ && !checkpointAsked_ && !busy_; });
}

void StoreWriter::Stop() {
    if (!thread_.joinable()) return;
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

StoreWriter::Outcome StoreWriter::TakeOutcome() {
    const std::lock_guard lock(mutex_);
    Outcome taken = outcome_;
    outcome_.lines.clear();
    return taken;
}

void StoreWriter::SetHook(CommitHook hook) {
    const std::lock_guard lock(mutex_);
    hook_ = std::move(hook);
}

void StoreWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return waiting_ || checkpointAsked_ || stopping_; });
        if (!Work(lock)) break;  // stopping, with nothing left to do
    }
}

void StoreWriter::WorkInPlace() {
    std::unique_lock lock(mutex_);
    while (Work(lock)) {
    }
}

bool StoreWriter::Work(std::unique_lock<std::mutex>& lock) {
    // In the order asked: a checkpoint asked before the waiting batch was handed runs first.
    if (waiting_ && !(checkpointAsked_ && !checkpointAfterWaiting_)) {
        checkpointAfterWaiting_ = false;
        const Batch batch = std::move(*waiting_);
        waiting_.reset();
        const CommitHook hook = hook_;
        busy_ = true;
        lock.unlock();
        const int result = Commit(batch, hook);
        lock.lock();
        if (result == SQLITE_OK) outcome_.committed = batch.number;
        outcome_.failure = result;
    } else if (checkpointAsked_) {
        checkpointAsked_ = false;
        busy_ = true;
        lock.unlock();
        Fold();
        lock.lock();
    } else {
        return false;
    }
    for (LogRecord& line : said_)
        if (outcome_.lines.size() < kMostLinesHeld) outcome_.lines.push_back(std::move(line));
    said_.clear();
    busy_ = false;
    if (!waiting_ && !checkpointAsked_) idle_.notify_all();
    return true;
}

void StoreWriter::Say(LogLevel level, std::string text) { said_.push_back({level, std::move(text)}); }

bool StoreWriter::Step(sqlite3_stmt* statement, const char* what) {
    const ResetOnExit reset(statement);
    const int result = sqlite3_step(statement);
    if (result == SQLITE_DONE || result == SQLITE_ROW) return true;
    lastFailure_ = sqlite3_extended_errcode(db_);
    // One line for a run of failures: a full disk fails every save until space is made.
    if (!failureLogged_)
        Say(LogLevel::Error, fmt::format("Store '{}': {} failed ({}): {}", file_.string(), what,
                                         Describe(FaultOf(lastFailure_)), sqlite3_errmsg(db_)));
    failureLogged_ = true;
    return false;
}

bool StoreWriter::Apply(const std::string& key, const StoreValue& value) {
    if (std::holds_alternative<std::monostate>(value)) {
        BindText(delete_, 1, key);
        return Step(delete_, "delete");
    }
    BindText(put_, 1, key);
    sqlite3_bind_int(put_, 2, static_cast<int>(value.index()));
    if (const auto* text = std::get_if<std::string>(&value)) {
        BindText(put_, 3, *text);
    } else if (const auto* number = std::get_if<float>(&value)) {
        // SQLite has no NaN; NULL in a float row reads back as one.
        if (!std::isnan(*number)) sqlite3_bind_double(put_, 3, *number);
    } else {
        sqlite3_bind_int(put_, 3, std::get<int>(value));
    }
    return Step(put_, "write");
}

int StoreWriter::Commit(const Batch& batch, const CommitHook& hook) {
    // A batch is whole: written and committed in one transaction, or not at all.
    const auto failed = [this] {
        const int why = lastFailure_;
        if (!sqlite3_get_autocommit(db_)) Step(rollback_, "roll back");
        return why;
    };
    if (!Step(begin_, "begin")) return failed();
    for (const auto& [key, value] : batch.writes)
        if (!Apply(key, value)) return failed();
    if (hook) hook(CommitStage::Applied);
    // SQLite may roll the whole transaction back when a commit fails; the frame
    // thread keeps the writes pending either way and hands them again.
    if (!Step(commit_, "save")) return failed();
    failureLogged_ = false;
    if (hook) hook(CommitStage::Committed);
    if (++commitsSinceCheckpoint_ >= kCommitsPerCheckpoint) Fold();
    return SQLITE_OK;
}

void StoreWriter::Fold() {
    // Truncating also gives the log's disk space back. Another connection on the
    // file makes it busy; it then folds in what it can and the rest waits.
    const int result = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (result == SQLITE_OK) commitsSinceCheckpoint_ = 0;
    else if (result != SQLITE_BUSY)
        Say(LogLevel::Warning, fmt::format("Store '{}': checkpoint failed: {}", file_.string(), sqlite3_errmsg(db_)));
}

}  // namespace engine
