#pragma once
// Why the player's store cannot keep progress, in words a player and a log
// reader both understand. Told apart from SQLite's result codes, so that a
// read-only folder or a full disk is never mistaken for a damaged file.

#include <cstdint>
#include <string_view>

namespace engine {

enum class StoreFault : uint8_t {
    None,       // reads and saves work
    ReadOnly,   // the file or its folder can't be written (SQLITE_READONLY, EROFS, EACCES)
    CantOpen,   // the file can't be opened or made (SQLITE_CANTOPEN, other I/O errors)
    Busy,       // another program holds the file's write lock past the wait (SQLITE_BUSY, SQLITE_LOCKED)
    Full,       // no space left for the file (SQLITE_FULL, ENOSPC)
    NotAStore,  // the file is damaged or is not ours (SQLITE_NOTADB, SQLITE_CORRUPT); left untouched
    InUse,      // another game holds the data folder's lock
};

// A short phrase for messages: "the disk is full".
std::string_view Describe(StoreFault fault);

}  // namespace engine
