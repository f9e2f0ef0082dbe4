#include "engine/store/KeyValueStore.h"

#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <limits>
#include <system_error>

#include "engine/log/Log.h"

namespace engine {
namespace {

// Folding the log in costs milliseconds, so it happens at chosen moments and,
// as a safety net for long sessions, after this many commits.
constexpr int kCommitsPerCheckpoint = 1000;

// Leaves a statement ready for its next use, also on early returns.
class ResetOnExit {
public:
    explicit ResetOnExit(sqlite3_stmt* statement) : statement_(statement) {}
    ~ResetOnExit() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    sqlite3_stmt* statement_;
};

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // An empty view may have no data pointer, which SQLite would bind as NULL.
    sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(), SQLITE_TRANSIENT,
                        SQLITE_UTF8);
}

// Runs one fixed pragma or statement, logging why when it fails.
bool Execute(sqlite3* db, const std::filesystem::path& file, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    Log::Error("Store '{}': '{}' failed: {}", file.string(), sql, message ? message : sqlite3_errmsg(db));
    sqlite3_free(message);
    return false;
}

// False, with the reason logged, when the file is not ours to use. Only reads,
// so a foreign or damaged file stays exactly as it was.
bool LooksLikeAStore(sqlite3* db, const std::filesystem::path& file) {
    sqlite3_stmt* check = nullptr;
    bool ok = false;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
        sqlite3_step(check) == SQLITE_ROW) {
        const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        ok = verdict && std::string_view(verdict) == "ok";
        if (!ok) Log::Error("Store '{}' is damaged ({}); it is left untouched.", file.string(), verdict ? verdict : "");
    } else {
        Log::Error("Store '{}' is not a valid database ({}); it is left untouched.", file.string(), sqlite3_errmsg(db));
    }
    sqlite3_finalize(check);
    if (!ok) return false;

    check = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*), count(CASE WHEN name = 'kv' THEN 1 END) FROM sqlite_master", -1, &check,
                       nullptr);
    ok = sqlite3_step(check) == SQLITE_ROW;
    if (!ok) {
        Log::Error("Store '{}' can't be read ({}); it is left untouched.", file.string(), sqlite3_errmsg(db));
    } else if (sqlite3_column_int(check, 0) > 0 && sqlite3_column_int(check, 1) == 0) {
        Log::Error("Store '{}' is a database of something else; it is left untouched.", file.string());
        ok = false;
    }
    sqlite3_finalize(check);
    return ok;
}

}  // namespace

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::filesystem::path& file) {
    std::error_code error;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    if (error) {
        Log::Error("Store '{}': can't create its folder: {}", file.string(), error.message());
        return nullptr;
    }

    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        Log::Error("Store '{}' can't be opened: {}", file.string(), db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        return nullptr;
    }
    if (!LooksLikeAStore(db, file)) {
        sqlite3_close(db);
        return nullptr;
    }

    // WAL with full syncs: each Save() is one durable append, and a crash in
    // the middle of one leaves the previous state. SQLite's own checkpoints
    // would land on random saves as visible hitches, so they are ours to time.
    sqlite3_stmt* mode = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &mode, nullptr);
    if (sqlite3_step(mode) != SQLITE_ROW ||
        std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0))) != "wal") {
        Log::Warning("Store '{}' can't use a write-ahead log here; saves will be slower.", file.string());
    }
    sqlite3_finalize(mode);
    if (!Execute(db, file, "PRAGMA synchronous=FULL") || !Execute(db, file, "PRAGMA wal_autocheckpoint=0") ||
        !Execute(db, file,
                 "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
                 "WITHOUT ROWID")) {
        sqlite3_close(db);
        return nullptr;
    }

    std::unique_ptr<KeyValueStore> store(new KeyValueStore(db, file));
    if (!store->Prepare()) return nullptr;
    store->Checkpoint();  // fold in what a previous run left in the log
    return store;
}

KeyValueStore::KeyValueStore(sqlite3* db, std::filesystem::path file) : db_(db), file_(std::move(file)) {}

bool KeyValueStore::Prepare() {
    const struct {
        sqlite3_stmt** statement;
        const char* sql;
    } statements[] = {
        {&get_, "SELECT type, value FROM kv WHERE key = ?1"},
        {&put_, "INSERT OR REPLACE INTO kv(key, type, value) VALUES(?1, ?2, ?3)"},
        {&delete_, "DELETE FROM kv WHERE key = ?1"},
        {&keys_, "SELECT key FROM kv ORDER BY key"},
        {&begin_, "BEGIN"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
    };
    for (const auto& s : statements) {
        if (sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.statement, nullptr) != SQLITE_OK) {
            Log::Error("Store '{}' has an unexpected layout ({}); not using it.", file_.string(),
                       sqlite3_errmsg(db_));
            return false;
        }
    }
    return true;
}

KeyValueStore::~KeyValueStore() {
    if (!pending_.empty() && !Save())
        Log::Error("Store '{}': {} unsaved write(s) are lost on closing.", file_.string(), pending_.size());
    if (!sqlite3_get_autocommit(db_)) Run(rollback_, "roll back");
    Checkpoint();
    for (sqlite3_stmt* s : {get_, put_, delete_, keys_, begin_, commit_, rollback_}) sqlite3_finalize(s);
    sqlite3_close(db_);
}

bool KeyValueStore::Run(sqlite3_stmt* statement, std::string_view what) const {
    const ResetOnExit reset(statement);
    const int result = sqlite3_step(statement);
    if (result == SQLITE_DONE || result == SQLITE_ROW) return true;
    Log::Error("Store '{}': {} failed: {}", file_.string(), what, sqlite3_errmsg(db_));
    return false;
}

bool KeyValueStore::Apply(std::string_view key, const PendingValue& value) {
    if (std::holds_alternative<std::monostate>(value)) {
        BindText(delete_, 1, key);
        return Run(delete_, "delete");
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
    return Run(put_, "write");
}

bool KeyValueStore::BeginAndReplay() {
    replayNeeded_ = true;
    if (!Run(begin_, "begin")) return false;
    for (const auto& [key, value] : pending_) {
        if (!Apply(key, value)) {
            Run(rollback_, "roll back");
            return false;
        }
    }
    replayNeeded_ = false;
    return true;
}

void KeyValueStore::Write(std::string_view key, PendingValue value) {
    auto it = pending_.find(key);
    if (it == pending_.end()) it = pending_.emplace(std::string(key), std::monostate{}).first;
    it->second = std::move(value);
    if (sqlite3_get_autocommit(db_)) {
        BeginAndReplay();  // the first write since the last Save(), or SQLite dropped the transaction
    } else if (!Apply(key, it->second)) {
        // Kept in pending_; Save() rebuilds the transaction before committing.
        replayNeeded_ = true;
        if (sqlite3_get_autocommit(db_)) BeginAndReplay();
    }
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) { Write(key, std::string(value)); }
void KeyValueStore::SetFloat(std::string_view key, float value) { Write(key, value); }
void KeyValueStore::SetInt(std::string_view key, int value) { Write(key, value); }
void KeyValueStore::DeleteKey(std::string_view key) { Write(key, std::monostate{}); }

bool KeyValueStore::Seek(std::string_view key) const {
    BindText(get_, 1, key);
    const int result = sqlite3_step(get_);
    if (result == SQLITE_ROW) return true;
    if (result != SQLITE_DONE) Log::Error("Store '{}': reading '{}' failed: {}", file_.string(), key, sqlite3_errmsg(db_));
    return false;
}

KeyValueStore::Type KeyValueStore::StoredType() const { return static_cast<Type>(sqlite3_column_int(get_, 0)); }

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
    const ResetOnExit reset(get_);
    if (!Seek(key) || StoredType() != Type::String) return std::string(fallback);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(get_, 1));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(get_, 1))) : std::string();
}

float KeyValueStore::GetFloat(std::string_view key, float fallback) const {
    const ResetOnExit reset(get_);
    if (!Seek(key) || StoredType() != Type::Float) return fallback;
    if (sqlite3_column_type(get_, 1) == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
    return static_cast<float>(sqlite3_column_double(get_, 1));
}

int KeyValueStore::GetInt(std::string_view key, int fallback) const {
    const ResetOnExit reset(get_);
    if (!Seek(key) || StoredType() != Type::Int) return fallback;
    const sqlite3_int64 value = sqlite3_column_int64(get_, 1);
    if (value < INT_MIN || value > INT_MAX) {
        Log::Error("Store '{}': '{}' holds {}, which is no int; using {}.", file_.string(), key, value, fallback);
        return fallback;
    }
    return static_cast<int>(value);
}

bool KeyValueStore::HasKey(std::string_view key) const {
    const ResetOnExit reset(get_);
    return Seek(key);
}

std::vector<std::string> KeyValueStore::Keys() const {
    const ResetOnExit reset(keys_);
    std::vector<std::string> keys;
    int result;
    while ((result = sqlite3_step(keys_)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(keys_, 0));
        keys.emplace_back(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(keys_, 0)));
    }
    if (result != SQLITE_DONE) Log::Error("Store '{}': listing keys failed: {}", file_.string(), sqlite3_errmsg(db_));
    return keys;
}

bool KeyValueStore::Save() {
    if (pending_.empty()) return true;
    if (replayNeeded_ || sqlite3_get_autocommit(db_)) {
        if (!sqlite3_get_autocommit(db_)) Run(rollback_, "roll back");
        if (!BeginAndReplay()) return false;
    }
    if (!Run(commit_, "save")) {
        // SQLite may have rolled everything back; keep the writes visible and pending.
        if (sqlite3_get_autocommit(db_)) BeginAndReplay();
        return false;
    }
    pending_.clear();
    if (++commitsSinceCheckpoint_ >= kCommitsPerCheckpoint) Checkpoint();
    return true;
}

void KeyValueStore::Checkpoint() {
    // An open transaction blocks checkpoints, and committing it here would make
    // unsaved writes durable behind the caller's back.
    if (!sqlite3_get_autocommit(db_)) return;
    // Truncating also gives the log's disk space back. Another connection on the
    // file makes it busy; it then folds in what it can and the rest waits.
    const int result = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (result == SQLITE_OK) commitsSinceCheckpoint_ = 0;
    else if (result != SQLITE_BUSY) Log::Warning("Store '{}': checkpoint failed: {}", file_.string(), sqlite3_errmsg(db_));
}

}  // namespace engine
