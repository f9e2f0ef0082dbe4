#pragma once
// Persistent typed key-value store (string, float and int values) in one SQLite
// table. Writes are visible to reads at once and become durable on Save(): a
// crash at any moment leaves the store as of the last completed Save(), never a
// torn value. Main thread only.
//
// A store that can be read but not written (a read-only file or folder,
// another program holding the write lock, a second game on the folder) opens
// read-only: reads show what it holds plus this run's writes, and Save()
// fails with fault() saying why, so the game can tell the player.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>
#include <vector>

#include "engine/store/StoreFault.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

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

    ~KeyValueStore();  // saves what is pending, checkpoints and closes
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    void SetString(std::string_view key, std::string_view value);
    void SetFloat(std::string_view key, float value);
    void SetInt(std::string_view key, int value);

    // A missing key, or one holding another type, gives the fallback.
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    int GetInt(std::string_view key, int fallback = 0) const;
    // The stored bytes whatever the type (numbers in SQLite's text form), none
    // for a missing key: for keeping a value its reader did not expect.
    std::optional<std::string> GetRaw(std::string_view key) const;

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    std::vector<std::string> Keys() const;

    // Commits every write since the last Save() durably. Returns false when the
    // commit failed or the store is read-only; the writes then stay pending for
    // the next Save(). The first failure of a run of them is logged, once.
    bool Save();

    // False when the store opened read-only; saves then always fail.
    bool writable() const { return writable_; }
    // Why saves fail: set by a read-only open and by a failed Save(), None
    // again after a Save() that worked.
    StoreFault fault() const { return fault_; }

    // Folds the write-ahead log into the main file. Cheap when nothing is
    // pending; call it at moments where a few milliseconds do not show. Does
    // nothing while unsaved writes are open: Save() first.
    void Checkpoint();

    const std::filesystem::path& file() const { return file_; }

private:
    // Stored in the type column; a value's type is its index in PendingValue.
    enum class Type { String = 1, Float = 2, Int = 3 };
    // A write since the last Save(): the new value, or monostate when deleted.
    using PendingValue = std::variant<std::monostate, std::string, float, int>;

    KeyValueStore(sqlite3* db, std::filesystem::path file, bool writable, StoreFault fault);
    const PendingValue* PendingFor(std::string_view key) const;
    bool Prepare();
    void Write(std::string_view key, PendingValue value);
    bool Apply(std::string_view key, const PendingValue& value);
    bool BeginAndReplay();
    bool Run(sqlite3_stmt* statement, std::string_view what) const;
    bool Seek(std::string_view key) const;
    Type StoredType() const;

    sqlite3* db_ = nullptr;
    std::filesystem::path file_;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* keys_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    // Kept until Save() succeeds: SQLite may roll the whole transaction back
    // when a commit fails, and these let the writes stay pending regardless.
    std::map<std::string, PendingValue, std::less<>> pending_;
    bool replayNeeded_ = false;  // a pending write is missing from the open transaction
    int commitsSinceCheckpoint_ = 0;
    bool writable_ = true;
    StoreFault fault_ = StoreFault::None;
    mutable int lastFailure_ = 0;         // SQLite's code for the last statement that failed
    mutable bool failureLogged_ = false;  // since the last Save() that worked
};

// The player's data folder: `override` when given, else $XDG_DATA_HOME/ovorun
// (when absolute), else ~/.local/share/ovorun, else ./ovorun-data. Not created here.
std::filesystem::path DataFolder(const std::optional<std::filesystem::path>& override = std::nullopt);

// Makes `folder` and its missing parents, each 0700; existing ones keep their mode.
std::error_code CreatePrivateFolders(const std::filesystem::path& folder);

}  // namespace engine
