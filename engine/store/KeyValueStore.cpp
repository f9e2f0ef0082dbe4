#include "engine/store/KeyValueStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <limits>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/store/StoreWriter.h"
#include "engine/store/internal/Sqlite.h"

namespace engine {
namespace {

using store::BindText;
using store::Execute;
using store::FaultOf;
using store::ResetOnExit;

StoreFault FaultOf(const std::error_code& error) {
    if (error == std::errc::read_only_file_system || error == std::errc::permission_denied ||
        error == std::errc::operation_not_permitted)
        return StoreFault::ReadOnly;
    if (error == std::errc::no_space_on_device) return StoreFault::Full;
    return StoreFault::CantOpen;
}

// What reading a file told: SQLITE_OK when it is a store (or empty), else the
// code that says why not and the words for the log.
struct Inspection {
    int result = SQLITE_OK;
    std::string detail;
    bool hasTable = false;  // the kv table is there, so there is something to read
};

// Tells whether the file is ours without changing a byte of it: nothing
// (journal mode, tables) may be written before this says yes.
Inspection Inspect(sqlite3* db) {
    Inspection seen;
    const auto failed = [&](int result, std::string detail) {
        seen.result = result;
        seen.detail = std::move(detail);
        return seen;
    };
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK ||
        sqlite3_step(check) != SQLITE_ROW) {
        sqlite3_finalize(check);
        return failed(sqlite3_extended_errcode(db), sqlite3_errmsg(db));
    }
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    std::string said = verdict ? verdict : "";
    sqlite3_finalize(check);
    if (said != "ok") return failed(SQLITE_CORRUPT, "damaged: " + said);

    check = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT count(*), count(CASE WHEN name = 'kv' THEN 1 END) FROM sqlite_master", -1,
                           &check, nullptr) != SQLITE_OK ||
        sqlite3_step(check) != SQLITE_ROW) {
        sqlite3_finalize(check);
        return failed(sqlite3_extended_errcode(db), sqlite3_errmsg(db));
    }
    const int tables = sqlite3_column_int(check, 0);
    seen.hasTable = sqlite3_column_int(check, 1) > 0;
    sqlite3_finalize(check);
    if (tables > 0 && !seen.hasTable) return failed(SQLITE_NOTADB, "a database of something else");

    // Our table by name must also be ours by layout, or every statement fails later.
    if (seen.hasTable) {
        check = nullptr;
        const int result = sqlite3_prepare_v2(db, "SELECT key, type, value FROM kv LIMIT 0", -1, &check, nullptr);
        const std::string message = sqlite3_errmsg(db);
        sqlite3_finalize(check);
        if (result != SQLITE_OK) return failed(SQLITE_NOTADB, "a table 'kv' of another layout (" + message + ")");
    }
    return seen;
}

// The ways of opening a file, in the order they are tried: as asked; read-only
// (SQLite may not write the file, or its folder); immutable (a store in WAL
// mode whose log and index can't be made in a read-only folder; safe to read
// so, since no one can write there either).
enum class Way { ReadWrite, ReadOnly, Immutable };

sqlite3* Connect(const std::filesystem::path& file, Way way) {
    sqlite3* db = nullptr;
    int result;
    if (way == Way::Immutable) {
        const std::string uri = "file:" + file.string() + "?immutable=1";
        result = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    } else {
        const int flags = way == Way::ReadWrite ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
        result = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
    }
    if (db) {
        sqlite3_extended_result_codes(db, 1);
        // Another program's commit holds the lock for milliseconds; wait it out.
        sqlite3_busy_timeout(db, KeyValueStore::kBusyTimeoutMs);
    }
    if (result == SQLITE_OK) return db;
    sqlite3_close(db);
    return nullptr;
}

bool FolderIsWritable(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    return ::access(folder.c_str(), W_OK) == 0;
}

// Makes an inspected, writable store ready for saves; SQLITE_OK or why not.
int SetUpForWriting(sqlite3* db) {
    // The write lock as every save takes it: a store that is read-only for
    // SQLite (a header's write version, a file it opened read-only) or held by
    // another writer shows it here rather than at the first save.
    if (int result = Execute(db, "BEGIN IMMEDIATE"); result != SQLITE_OK) return result;
    Execute(db, "ROLLBACK");
    // WAL with full syncs: each commit is one durable append, and a crash in
    // the middle of one leaves the previous state; readers never wait for a
    // commit in progress. SQLite's own checkpoints would land on random saves
    // as hitches, so they are ours to time (the writer's connection says so too).
    sqlite3_stmt* mode = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &mode, nullptr);
    int result = sqlite3_step(mode);
    if (result == SQLITE_ROW) {
        if (std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0))) != "wal")
            Log::Warning("Store '{}' can't use a write-ahead log here; saves will be slower.",
                         sqlite3_db_filename(db, "main"));
        result = SQLITE_OK;
    } else {
        result = sqlite3_extended_errcode(db);
    }
    sqlite3_finalize(mode);
    if (result != SQLITE_OK) return result;
    for (const char* sql : {"PRAGMA synchronous=FULL", "PRAGMA wal_autocheckpoint=0",
                            "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                            "value) WITHOUT ROWID"}) {
        if ((result = Execute(db, sql)) != SQLITE_OK) return result;
    }
    return SQLITE_OK;
}

}  // namespace

KeyValueStore::Opening KeyValueStore::OpenReporting(const std::filesystem::path& file, Access access) {
    const std::string name = file.string();
    std::error_code error;
    const bool exists = std::filesystem::exists(file, error);
    if (access == Access::ReadWrite && !exists && file.has_parent_path()) {
        if (const std::error_code made = CreatePrivateFolders(file.parent_path())) {
            Log::Error("Store '{}': its folder can't be made ({}): {}; progress can't be saved.", name,
                       Describe(FaultOf(made)), made.message());
            return {nullptr, FaultOf(made)};
        }
    }

    // Why the store can't be written, found on the way; None while it can.
    StoreFault unwritable = access == Access::ReadOnly ? StoreFault::ReadOnly : StoreFault::None;
    std::string because;
    sqlite3* db = nullptr;
    Inspection seen;
    Way way = access == Access::ReadWrite ? Way::ReadWrite : Way::ReadOnly;
    for (;; way = static_cast<Way>(static_cast<int>(way) + 1)) {
        db = Connect(file, way);
        if (!db) {
            seen = {SQLITE_CANTOPEN, "it can't be opened", false};
        } else {
            seen = Inspect(db);
            if (seen.result == SQLITE_OK) break;
            sqlite3_close(db);
            db = nullptr;
        }
        const StoreFault fault = FaultOf(seen.result);
        if (unwritable == StoreFault::None) {
            unwritable = fault;
            because = seen.detail;
        }
        // A damaged file reads no better another way; a busy one has been waited for.
        if (fault == StoreFault::NotAStore || fault == StoreFault::Busy || !exists || way == Way::Immutable) break;
    }
    if (!db) {
        const StoreFault fault = FaultOf(seen.result);
        if (fault == StoreFault::NotAStore)
            Log::Error("Store '{}' is not a valid store ({}); it is left untouched, and progress can't be saved.",
                       name, seen.detail);
        else
            Log::Error("Store '{}' can't be opened: {} ({}); progress can't be saved.", name, Describe(fault),
                       seen.detail);
        return {nullptr, fault};
    }

    // SQLite says "can't open" for a log it may not make beside the file.
    if (unwritable == StoreFault::CantOpen && (way != Way::ReadWrite || !FolderIsWritable(file)))
        unwritable = StoreFault::ReadOnly;
    if (way == Way::ReadWrite && sqlite3_db_readonly(db, "main") == 1) {
        unwritable = StoreFault::ReadOnly;
        because = "SQLite opened it read-only";
    }
    std::unique_ptr<StoreWriter> writer;
    if (way == Way::ReadWrite && unwritable == StoreFault::None) {
        int result = SetUpForWriting(db);
        if (result != SQLITE_OK) {
            because = sqlite3_errmsg(db);
        } else if (writer = StoreWriter::Start(file, kBusyTimeoutMs, result); !writer) {
            because = std::string("the writer's connection: ") + sqlite3_errstr(result);
        }
        if (result != SQLITE_OK) {
            unwritable = FaultOf(result);
            if (unwritable == StoreFault::NotAStore) unwritable = StoreFault::CantOpen;  // it was read fine
            if (unwritable == StoreFault::CantOpen && !FolderIsWritable(file)) unwritable = StoreFault::ReadOnly;
        }
    }
    if (unwritable != StoreFault::None && !seen.hasTable) {
        // Nothing saved to show, and nothing can be saved.
        if (access == Access::ReadWrite)
            Log::Error("Store '{}' can't be made: {} ({}); progress can't be saved.", name, Describe(unwritable),
                       because);
        sqlite3_close(db);
        return {nullptr, unwritable};
    }
    if (unwritable != StoreFault::None && access == Access::ReadWrite) {
        Log::Error("Store '{}' can't be written: {} ({}); what it holds is loaded, but progress can't be saved.",
                   name, Describe(unwritable), because);
    }

    std::unique_ptr<KeyValueStore> store(new KeyValueStore(db, file, std::move(writer), unwritable));
    if (!store->Prepare()) return {nullptr, StoreFault::NotAStore};
    store->Checkpoint();  // fold in what a previous run left in the log, on the writer
    return {std::move(store), unwritable};
}

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::filesystem::path& file, Access access) {
    return OpenReporting(file, access).store;
}

KeyValueStore::KeyValueStore(sqlite3* db, std::filesystem::path file, std::unique_ptr<StoreWriter> writer,
                             StoreFault fault)
    : db_(db), file_(std::move(file)), writer_(std::move(writer)), writable_(writer_ != nullptr), fault_(fault) {}

bool KeyValueStore::Prepare() {
    const struct {
        sqlite3_stmt** statement;
        const char* sql;
    } statements[] = {
        {&get_, "SELECT type, value FROM kv WHERE key = ?1"},
        {&keys_, "SELECT key FROM kv ORDER BY key"},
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
    // A read-only store said at opening that this run's writes can't be kept.
    if (writer_) {
        // What the writer is still doing is heard of first, so a commit that
        // failed just now is tried once more rather than lost.
        Flush();
        Save();
        writer_->AskCheckpoint();
        writer_->Stop();
        TakeInOutcome();
        if (!pending_.empty())
            Log::Error("Store '{}': {} unsaved write(s) are lost on closing.", file_.string(), pending_.size());
        writer_.reset();
    }
    for (sqlite3_stmt* s : {get_, keys_}) sqlite3_finalize(s);
    sqlite3_close(db_);
}

void KeyValueStore::Write(std::string_view key, StoreValue value) {
    auto it = pending_.find(key);
    if (it == pending_.end()) it = pending_.emplace(std::string(key), PendingValue{}).first;
    it->second = {std::move(value), nextBatch_};
    unhanded_ = true;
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

const StoreValue* KeyValueStore::PendingFor(std::string_view key) const {
    const auto it = pending_.find(key);
    return it == pending_.end() ? nullptr : &it->second.value;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
    if (const StoreValue* pending = PendingFor(key)) {
        const auto* text = std::get_if<std::string>(pending);
        return text ? *text : std::string(fallback);
    }
    const ResetOnExit reset(get_);
    if (!Seek(key) || StoredType() != Type::String) return std::string(fallback);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(get_, 1));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(get_, 1))) : std::string();
}

bool KeyValueStore::ReadString(std::string_view key, std::string& out) const {
    if (const StoreValue* pending = PendingFor(key)) {
        const auto* text = std::get_if<std::string>(pending);
        if (text) out.assign(*text);
        return text != nullptr;
    }
    const ResetOnExit reset(get_);
    if (!Seek(key) || StoredType() != Type::String) return false;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(get_, 1));
    out.assign(text ? text : "", text ? static_cast<size_t>(sqlite3_column_bytes(get_, 1)) : 0);
    return true;
}

float KeyValueStore::GetFloat(std::string_view key, float fallback) const {
    if (const StoreValue* pending = PendingFor(key)) {
        const auto* number = std::get_if<float>(pending);
        return number ? *number : fallback;
    }
    const ResetOnExit reset(get_);
    if (!Seek(key) || StoredType() != Type::Float) return fallback;
    if (sqlite3_column_type(get_, 1) == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
    return static_cast<float>(sqlite3_column_double(get_, 1));
}

int KeyValueStore::GetInt(std::string_view key, int fallback) const {
    if (const StoreValue* pending = PendingFor(key)) {
        const auto* number = std::get_if<int>(pending);
        return number ? *number : fallback;
    }
    const ResetOnExit reset(get_);
    if (!Seek(key) || StoredType() != Type::Int) return fallback;
    const sqlite3_int64 value = sqlite3_column_int64(get_, 1);
    if (value < INT_MIN || value > INT_MAX) {
        Log::Error("Store '{}': '{}' holds {}, which is no int; using {}.", file_.string(), key, value, fallback);
        return fallback;
    }
    return static_cast<int>(value);
}

std::optional<std::string> KeyValueStore::GetRaw(std::string_view key) const {
    if (const StoreValue* pending = PendingFor(key)) {
        if (const auto* text = std::get_if<std::string>(pending)) return *text;
        if (const auto* number = std::get_if<int>(pending)) return std::to_string(*number);
        if (const auto* number = std::get_if<float>(pending)) {
            char text[32];
            sqlite3_snprintf(sizeof text, text, "%!.15g", static_cast<double>(*number));  // as SQLite shows a REAL
            return std::string(text);
        }
        return std::nullopt;
    }
    const ResetOnExit reset(get_);
    if (!Seek(key)) return std::nullopt;
    // The blob form is the value's bytes for text and blobs, and its text for numbers.
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(get_, 1));
    return bytes ? std::string(bytes, static_cast<size_t>(sqlite3_column_bytes(get_, 1))) : std::string();
}

bool KeyValueStore::HasKey(std::string_view key) const {
    if (const StoreValue* pending = PendingFor(key)) return !std::holds_alternative<std::monostate>(*pending);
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
    std::map<std::string, bool, std::less<>> merged;
    for (std::string& key : keys) merged.emplace(std::move(key), true);
    for (const auto& [key, pending] : pending_) merged[key] = !std::holds_alternative<std::monostate>(pending.value);
    keys.clear();
    for (auto& [key, present] : merged)
        if (present) keys.push_back(key);
    return keys;
}

bool KeyValueStore::Save() {
    if (!writer_) return pending_.empty();  // read-only: why was logged at opening, once
    TakeInOutcome();
    if (pending_.empty()) return true;
    // All of it is on its way already unless something changed or the last commit failed.
    if (unhanded_ || fault_ != StoreFault::None) HandPending();
    return fault_ == StoreFault::None;
}

void KeyValueStore::HandPending() {
    StoreWriter::Batch batch;
    batch.number = nextBatch_++;
    batch.writes.reserve(pending_.size());
    for (const auto& [key, pending] : pending_) batch.writes.emplace_back(key, pending.value);
    writer_->Hand(std::move(batch));
    unhanded_ = false;
}

void KeyValueStore::TakeInOutcome() {
    StoreWriter::Outcome outcome = writer_->TakeOutcome();
    for (const LogRecord& line : outcome.lines) Log::Write(line.level, line.text);
    if (outcome.committed > committed_) {
        // Written before that batch was handed and not since: on disk now, where reads find it.
        committed_ = outcome.committed;
        std::erase_if(pending_, [this](const auto& entry) { return entry.second.batch <= committed_; });
    }
    // Nothing pending means every write is on disk, whatever a superseded batch met.
    fault_ = pending_.empty() ? StoreFault::None : FaultOf(outcome.failure);
}

bool KeyValueStore::Flush() {
    if (!writer_) return fault_ == StoreFault::None;
    writer_->Wait();
    TakeInOutcome();
    return fault_ == StoreFault::None;
}

void KeyValueStore::Checkpoint() {
    if (!writer_) return;
    TakeInOutcome();
    writer_->AskCheckpoint();
}

void KeyValueStore::SetCommitHook(std::function<void(CommitStage)> hook) {
    if (writer_) writer_->SetHook(std::move(hook));
}

}  // namespace engine
