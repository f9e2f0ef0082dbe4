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

}  // namespace engine
