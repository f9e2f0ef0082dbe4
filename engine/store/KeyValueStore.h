#pragma once
// Persistent typed key-value store (string, float and int values) in one SQLite
// table. Writes are visible to reads at once and become durable on Save(): a
// crash at any moment leaves the store as of the last completed Save(), never a
// torn value. Main thread only.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class KeyValueStore {
public:
    // Opens (creating when needed, with its folder) the store file. Returns null
    // and logs a clear error when the file cannot be opened or is not a store.
    static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& file);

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

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    std::vector<std::string> Keys() const;

    // Commits every write since the last Save() durably. Returns false (and logs)
    // when the commit failed; the writes then stay pending for the next Save().
    bool Save();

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

    KeyValueStore(sqlite3* db, std::filesystem::path file);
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
};

// The player's data folder: `override` when given, else $XDG_DATA_HOME/ovorun
// (when absolute), else ~/.local/share/ovorun, else ./ovorun-data. Not created here.
std::filesystem::path DataFolder(const std::optional<std::filesystem::path>& override = std::nullopt);

}  // namespace engine
