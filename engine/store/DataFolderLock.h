#pragma once
// An exclusive advisory lock (flock) on "ovorun.lock" in a data folder, held
// while the object lives, so that two games never write one store: SQLite's
// own locks only keep single commits apart, and the later of two games would
// overwrite the other's progress with every save. Advisory: it binds only
// programs that ask for it (every Ovorun does, through the engine).

#include <filesystem>
#include <memory>

#include "engine/store/StoreFault.h"

namespace engine {

class DataFolderLock {
public:
    static constexpr const char* kFileName = "ovorun.lock";

    // Null when the lock is not held; `fault` then says why: InUse when another
    // holder has it, ReadOnly or CantOpen when the lock file can't be made.
    // The folder must exist. Logs nothing: the caller decides what it means.
    static std::unique_ptr<DataFolderLock> Acquire(const std::filesystem::path& folder, StoreFault& fault);

    ~DataFolderLock();  // releases the lock; the file stays for the next game
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace engine
