#include "engine/store/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace engine {

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& folder, StoreFault& fault) {
    const std::filesystem::path file = folder / kFileName;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        fault = (errno == EROFS || errno == EACCES || errno == EPERM) ? StoreFault::ReadOnly : StoreFault::CantOpen;
        return nullptr;
    }
    // flock, not fcntl: its lock belongs to this open file, so a second open in
    // the same process conflicts too, and closing an unrelated descriptor of
    // the file (as SQLite does with its own) does not drop it.
    int result;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        fault = errno == EWOULDBLOCK ? StoreFault::InUse : StoreFault::CantOpen;
        ::close(fd);
        return nullptr;
    }
    fault = StoreFault::None;
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

DataFolderLock::~DataFolderLock() { ::close(fd_); }

}  // namespace engine
