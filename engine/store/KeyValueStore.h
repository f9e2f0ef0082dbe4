#pragma once
// Persistent typed key-value store (string, float and int values) in one SQLite
// table. Writes are visible to reads at once and become durable on Save(): a
// crash at any moment leaves the store as of the last completed Save(), never a
// torn value. Main thread only.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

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
    // pending; call it at moments where a few milliseconds do not show.
    void Checkpoint();

    const std::filesystem::path& file() const { return file_; }

private:
    KeyValueStore(sqlite3* db, std::filesystem::path file);
    void BeginIfNeeded();

    sqlite3* db_ = nullptr;
    std::filesystem::path file_;
    bool inTransaction_ = false;
};

// The player's data folder: `override` when given, else $XDG_DATA_HOME/ovorun,
// else ~/.local/share/ovorun. Not created here.
std::filesystem::path DataFolder(const std::optional<std::filesystem::path>& override = std::nullopt);

}  // namespace engine
