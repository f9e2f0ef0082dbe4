#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

#include "engine/store/KeyValueStore.h"

namespace engine {

std::filesystem::path DataFolder(const std::optional<std::filesystem::path>& override) {
    if (override) return *override;
    // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / "ovorun";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "ovorun";
    return std::filesystem::path(".") / "ovorun-data";
}

std::error_code CreatePrivateFolders(const std::filesystem::path& folder) {
    std::error_code error;
    if (folder.empty() || std::filesystem::is_directory(folder, error)) return {};
    if (const std::filesystem::path parent = folder.parent_path(); parent != folder) {
        if (std::error_code parentError = CreatePrivateFolders(parent)) return parentError;
    }
    // Saves and analytics are the player's alone: 0700 from the start, not the
    // umask's usual 0755. A folder that already exists keeps the mode its owner chose.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return {errno, std::generic_category()};
    return {};
}

}  // namespace engine
