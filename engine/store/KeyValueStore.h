#pragma once
// Persistent typed key-value store (string, float and int values) in one SQLite
// table. Writes are visible to reads at once; Save() hands them to the store's
// writer thread (StoreWriter), which commits them durably while the frame goes
// on. A crash at any moment leaves the store as of a commit, never a torn value:
// the last Save() or an earlier one, whole. One thread (the game's frame
// thread) calls the store; only the commits and checkpoints run on the writer.
//
// A store that can be read but not written (a read-only file or folder,
// another program holding the write lock, a second game on the folder) opens
// read-only: reads show what it holds plus this run's writes, and Save()
// fails with fault() saying why, so the game can tell the player.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/store/StoreFault.h"
#include "engine/store/StoreValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

enum class CommitStage : int;  // StoreWriter.h
class StoreWriter;

class KeyValueStore {
public:
    enum class Access { ReadWrite, ReadOnly };

    // What opening gave: a store, read-only when `fault` is set, or null when
    // nothing could be read (`fault` says why). A file that is not a store is
    // never changed; a store is only changed once it is known to be ours.
    struct Opening {
        std::unique_ptr<KeyValueStore> store;
        StoreFault fault = StoreFault::None;
    };

    // Opens the store file, creating it (ReadWrite; its missing folders 0700)
    // when needed. Logs one clear error, naming the file and the reason, when
    // the store can't be opened or can't be written. A busy file is waited for
    // kBusyTimeoutMs first.
    static Opening OpenReporting(const std::filesystem::path& file, Access access = Access::ReadWrite);
    // The store of OpenReporting, read-only or null as it says.
    static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& file, Access access = Access::ReadWrite);

    static constexpr int kBusyTimeoutMs = 2000;

    // Saves what is pending, waits for the writer to commit it and checkpoint, and closes.
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    void SetString(std::string_view key, std::string_view value);
    void SetFloat(std::string_view key, float value);
    void SetInt(std::string_view key, int value);

    // A missing key, or one holding another type, gives the fallback.
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    // GetString into `out`, whose capacity is reused (no allocation once it is
    // large enough: for reads in the middle of a run). False, `out` unchanged,
    // for a missing key or one holding another type.
    bool ReadString(std::string_view key, std::string& out) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    int GetInt(std::string_view key, int fallback = 0) const;
    // The stored bytes whatever the type (numbers in SQLite's text form), none
    // for a missing key: for keeping a value its reader did not expect.
    std::optional<std::string> GetRaw(std::string_view key) const;

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    std::vector<std::string> Keys() const;

    // Hands every write not yet committed to the writer thread, which commits
    // them durably in one transaction; returns at once, never waiting on the
    // disk. A Save() while the writer is busy replaces the batch still waiting,
    // so the latest writes win and nothing queues up. Returns false when the
    // store is read-only or the writer's last commit failed (fault() says why);
    // the writes then stay pending, and this and every later Save() tries them
    // again. The first failure of a run of them is logged, once. What the
    // writer did is taken in here, by Flush() and by Checkpoint(), and only
    // there, so reads and fault() change at those calls alone.
    bool Save();

    // Blocks until the writer has committed every Save() so far and run the
    // checkpoints asked, and takes in what it did. For closing, tools and
    // tests, never a frame. True when saves work (fault() is None).
    bool Flush();

    // False when the store opened read-only; saves then always fail.
    bool writable() const { return writable_; }
    // Why saves fail: set by a read-only open and by a failed commit as Save()
    // or Flush() last heard of it, None again after one that worked.
    StoreFault fault() const { return fault_; }

    // Asks the writer to fold the write-ahead log into the main file, after the
    // saves handed so far; returns at once. Unsaved writes are never made
    // durable by it.
    void Checkpoint();

    // For tests that kill the game mid-save: called on the writer thread at
    // each stage of every commit, and may hold the writer there. Set it
    // between saves; a read-only store has no writer and ignores it.
    void SetCommitHook(std::function<void(CommitStage)> hook);

    const std::filesystem::path& file() const { return file_; }

private:
    // Stored in the type column; a value's type is its index in StoreValue.
    enum class Type { String = 1, Float = 2, Int = 3 };
    // A write not yet known to be committed: the new value (monostate when
    // deleted) and the number of the first batch that carries it.
    struct PendingValue {
        StoreValue value;
        uint64_t batch = 0;
    };

    KeyValueStore(sqlite3* db, std::filesystem::path file, std::unique_ptr<StoreWriter> writer, StoreFault fault);
    const StoreValue* PendingFor(std::string_view key) const;
    bool Prepare();
    void Write(std::string_view key, StoreValue value);
    void HandPending();
    void TakeInOutcome();
    bool Seek(std::string_view key) const;
    Type StoredType() const;

    // The frame thread's connection, for reads only; the writer has its own.
    sqlite3* db_ = nullptr;
    std::filesystem::path file_;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* keys_ = nullptr;
    std::unique_ptr<StoreWriter> writer_;  // none when read-only
    // Kept until a commit that holds them is heard of: reads consult these
    // first, and a failed commit leaves them to be handed again.
    std::map<std::string, PendingValue, std::less<>> pending_;
    uint64_t nextBatch_ = 1;    // the number the next Save()'s batch carries
    uint64_t committed_ = 0;    // the last batch the writer committed, as last heard
    bool unhanded_ = false;     // a write since the last batch handed
    bool writable_ = true;
    StoreFault fault_ = StoreFault::None;
};

// The player's data folder: `override` when given, else $XDG_DATA_HOME/ovorun
// (when absolute), else ~/.local/share/ovorun, else ./ovorun-data. Not created here.
std::filesystem::path DataFolder(const std::optional<std::filesystem::path>& override = std::nullopt);

// Makes `folder` and its missing parents, each 0700; existing ones keep their mode.
std::error_code CreatePrivateFolders(const std::filesystem::path& folder);

}  // namespace engine
