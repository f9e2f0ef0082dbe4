#pragma once
// Small pieces both of the store's connections use: the frame thread's, which
// reads, and the writer thread's, which commits.

#include <sqlite3.h>

#include <string_view>

#include "engine/store/StoreFault.h"

namespace engine::store {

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

inline void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // An empty view may have no data pointer, which SQLite would bind as NULL.
    sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(), SQLITE_TRANSIENT,
                        SQLITE_UTF8);
}

// Runs one fixed pragma or statement; SQLITE_OK or its result code.
inline int Execute(sqlite3* db, const char* sql) {
    const int result = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    return result == SQLITE_OK ? SQLITE_OK : sqlite3_extended_errcode(db);
}

// A result code in the words of the game: a read-only folder or a full disk is
// not a damaged file, and a busy one has been waited for already.
inline StoreFault FaultOf(int result) {
    switch (result & 0xFF) {
        case SQLITE_OK: return StoreFault::None;
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH: return StoreFault::ReadOnly;
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return StoreFault::Busy;
        case SQLITE_FULL: return StoreFault::Full;
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT: return StoreFault::NotAStore;
        default: return StoreFault::CantOpen;
    }
}

}  // namespace engine::store
