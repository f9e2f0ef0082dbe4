/*
 * Checks the internet reachability read from folders of network interfaces. A table pairs
 * interface states with the expected answer; each row is written out into a fresh temporary
 * folder, read back through SystemReachability and compared.
 */
#include "engine/services/Reachability.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/TempDir.h"

namespace engine {
namespace {

// A sysfs-like folder: one sub-folder per interface with its operstate.
void Interfaces(const std::filesystem::path& folder, const std::vector<std::pair<std::string, std::string>>& states) {
    for (const auto& [name, state] : states) {
        std::filesystem::create_directories(folder / name);
        std::ofstream(folder / name / "operstate") << state << "\n";
    }
}

TEST(SystemReachabilityTest, AnyInterfaceButLoopbackThatIsUpReaches) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> interfaces;
        NetworkReachability expected;
    };
    // The state "unknown" counts as up for tun0 but not for lo, so the name matters too. One
    // interface that is up is enough beside others that are down.
    const Case cases[] = {
        {{}, NetworkReachability::NotReachable},
        {{{"lo", "unknown"}}, NetworkReachability::NotReachable},
        {{{"lo", "unknown"}, {"eth0", "down"}}, NetworkReachability::NotReachable},
        {{{"lo", "unknown"}, {"eth0", "down"}, {"wlan0", "up"}}, NetworkReachability::ReachableViaLocalAreaNetwork},
        {{{"tun0", "unknown"}}, NetworkReachability::ReachableViaLocalAreaNetwork},
    };
    for (const Case& c : cases) {
        testsupport::TempDir dir;
        Interfaces(dir.path(), c.interfaces);
        EXPECT_EQ(SystemReachability(dir.path()).internetReachability(), c.expected) << c.interfaces.size();
    }
    // A folder that doesn't exist gives the same answer as an empty one.
    EXPECT_EQ(SystemReachability("/no/such/folder").internetReachability(), NetworkReachability::NotReachable);
}

}  // namespace
}  // namespace engine
