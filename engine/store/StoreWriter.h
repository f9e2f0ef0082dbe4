#pragma once
// The key-value store's writer thread: it commits the batches of writes that
// KeyValueStore::Save() hands it, durably and in order, and folds the
// write-ahead log into the file when asked, so that no frame waits on the disk.
// Only KeyValueStore drives it, from the frame thread.
//
// A batch holds every write the store has not yet seen committed, so a newer
// batch contains all of an older one: a batch handed while another is still
// waiting replaces it. Saves issued faster than the disk commits coalesce, and
// at most one batch waits while one commits.

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/store/StoreValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Where a commit on the writer thread stands, for a test that holds it there
// (and kills the game) to check what a crash at that moment leaves.
enum class CommitStage : int {
    Applied,    // the batch is written into an open transaction; none of it is durable
    Committed,  // the commit is durable; the frame thread has not heard of it yet
};
using CommitHook = std::function<void(CommitStage)>;

class StoreWriter {
public:
    struct Batch {
        uint64_t number = 0;  // grows with every batch handed
        std::vector<std::pair<std::string, StoreValue>> writes;
    };

    // What the writer has done since the frame thread last asked.
    struct Outcome {
        uint64_t committed = 0;  // the number of the last batch committed; 0 before any
        int failure = 0;         // SQLite's code when the last batch tried since then failed, else SQLITE_OK
        // Lines for the log, which is the frame thread's: the first failure of a
        // run of them (once, as the store promises), a checkpoint that failed.
        std::vector<LogRecord> lines;
    };

    // Opens the writer's own connection to `file`, which the frame thread's
    // connection has already set up for writing (WAL, the table), and starts
    // the thread. Null, with SQLite's code in `result`, when that fails.
    static std::unique_ptr<StoreWriter> Start(const std::filesystem::path& file, int busyTimeoutMs, int& result);
    ~StoreWriter();  // Stop()
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    // Never waits on the disk: the batch replaces one that is still waiting.
    void Hand(Batch batch);
    // Folds the log into the file after what is handed so far.
    void AskCheckpoint();
    // Blocks until everything handed and asked is done. For closing, tools and tests, never a frame.
    void Wait();
    // Finishes what is handed and asked, then ends the thread and closes its connection.
    void Stop();
    Outcome TakeOutcome();
    // Called on the writer thread, outside its lock, at each stage of every commit.
    void SetHook(CommitHook hook);

private:
    StoreWriter(sqlite3* db, std::filesystem::path file);
    bool Prepare();
    void Run();
    // Does the one piece of work that is due (a batch or a checkpoint), under `lock`; false when none is.
    bool Work(std::unique_lock<std::mutex>& lock);
    // Without threads: does everything due, on the caller's thread.
    void WorkInPlace();
    int Commit(const Batch& batch, const CommitHook& hook);
    bool Apply(const std::string& key, const StoreValue& value);
    bool Step(sqlite3_stmt* statement, const char* what);
    void Fold();
    void Say(LogLevel level, std::string text);

    // The writer thread's alone.
    sqlite3* db_ = nullptr;
    std::filesystem::path file_;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    int lastFailure_ = 0;         // SQLite's code for the last statement that failed
    bool failureLogged_ = false;  // since the last commit that worked
    int commitsSinceCheckpoint_ = 0;
    std::vector<LogRecord> said_;  // lines not yet published

    // Shared with the frame thread, under mutex_; never held across the disk.
    std::mutex mutex_;
    std::condition_variable wake_;  // work for the writer
    std::condition_variable idle_;  // the writer has nothing left to do
    std::optional<Batch> waiting_;
    bool checkpointAsked_ = false;
    bool checkpointAfterWaiting_ = false;  // asked while a batch waited: that batch goes first
    bool busy_ = false;
    bool stopping_ = false;
    Outcome outcome_;
    CommitHook hook_;

    std::thread thread_;
};

}  // namespace engine
