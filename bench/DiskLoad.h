#pragma once
// Another program writing to the same disk with synced writes, as a phone's
// other apps and its system do: a forked child that writes 256 KB and
// fdatasync()s it, over and over, to a file in the given folder, until the
// object is destroyed.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

namespace benchsupport {

class DiskLoad {
public:
    explicit DiskLoad(const std::filesystem::path& folder) {
        const std::filesystem::path file = folder / "disk-load.bin";
        // Made before the fork: the child only makes system calls.
        std::vector<char> block(kBlock, 'x');
        pid_ = ::fork();
        if (pid_ == 0) Run(file.c_str(), block.data());
    }
    ~DiskLoad() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    DiskLoad(const DiskLoad&) = delete;
    DiskLoad& operator=(const DiskLoad&) = delete;

    bool running() const { return pid_ > 0; }

private:
    static constexpr size_t kBlock = 256 * 1024;
    static constexpr off_t kSpan = 64 * 1024 * 1024;  // the file cycles through this much

    [[noreturn]] static void Run(const char* file, const char* block) {
        const int fd = ::open(file, O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0) ::_exit(1);
        for (off_t offset = 0;; offset = (offset + static_cast<off_t>(kBlock)) % kSpan) {
            if (::pwrite(fd, block, kBlock, offset) != static_cast<ssize_t>(kBlock)) ::_exit(2);
            ::fdatasync(fd);
        }
    }

    pid_t pid_ = -1;
};

}  // namespace benchsupport
