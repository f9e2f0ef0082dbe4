/*
 * Decides whether the machine has a network by scanning a folder of interfaces for one, other than
 * loopback, whose operstate file reads as up. The answer is cached briefly, so frequent callers
 * rarely touch the files.
 */
#include "engine/services/Reachability.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string_view>

namespace engine {
namespace {

constexpr std::chrono::seconds kReadAgainAfter{1};

// Whether the interface's operstate file says it carries traffic. Plain
// system calls on fixed buffers: nothing here touches the heap.
bool InterfaceUp(const char* folder, const char* name) {
    char path[512];
    const int length = std::snprintf(path, sizeof path, "%s/%s/operstate", folder, name);
    // snprintf returns the full length wanted, so a cut-off path is caught here and not opened.
    if (length < 0 || static_cast<size_t>(length) >= sizeof path) return false;
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char state[16] = {};
    const ssize_t got = ::read(fd, state, sizeof state - 1);
    ::close(fd);
    if (got <= 0) return false;
    std::string_view value(state, static_cast<size_t>(got));
    while (!value.empty() && (value.back() == '\n' || value.back() == ' ')) value.remove_suffix(1);
    // Some drivers never report a state and stay at "unknown" while working, so it counts as up.
    return value == "up" || value == "unknown";
}

}  // namespace

NetworkReachability SystemReachability::internetReachability() const {
    const auto now = std::chrono::steady_clock::now();
    // readAt_ is empty before the first call, which forces a read. The steady clock keeps calendar
    // changes from stretching the interval.
    if (!readAt_ || now - *readAt_ >= kReadAgainAfter) {
        read_ = Read();
        readAt_ = now;
    }
    return read_;
}

NetworkReachability SystemReachability::Read() const {
    DIR* folder = ::opendir(dir_.c_str());
    if (!folder) return NetworkReachability::NotReachable;
    NetworkReachability found = NetworkReachability::NotReachable;
    while (const dirent* entry = ::readdir(folder)) {
        // Skips hidden entries, "." and "..", and loopback, which is present even offline.
        if (entry->d_name[0] == '.' || std::strcmp(entry->d_name, "lo") == 0) continue;
        if (InterfaceUp(dir_.c_str(), entry->d_name)) {
            found = NetworkReachability::ReachableViaLocalAreaNetwork;
            break;
        }
    }
    ::closedir(folder);
    return found;
}

}  // namespace engine
