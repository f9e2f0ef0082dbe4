#include "engine/services/Reachability.h"

#include <fstream>
#include <string>
#include <system_error>

namespace engine {

NetworkReachability SystemReachability::internetReachability() const {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir_, ec)) {
        const std::string name = entry.path().filename().string();
        if (name == "lo") continue;
        std::ifstream state(entry.path() / "operstate");
        std::string value;
        if (state >> value && (value == "up" || value == "unknown")) {
            return NetworkReachability::ReachableViaLocalAreaNetwork;
        }
    }
    return NetworkReachability::NotReachable;
}

}  // namespace engine
