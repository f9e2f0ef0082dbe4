#pragma once
// The five visual themes a level can be dressed in (sky, scenery set, road skin).
// The values index the environment controller's scenery list.

#include <cstdint>
#include <string_view>

namespace ovorun {

enum class EnvironmentMod : int32_t {
    Normal = 0,
    Ocean = 1,
    Galaxy = 2,
    Desert = 3,
    Fire = 4,
};

inline constexpr int kEnvironmentModCount = 5;

constexpr std::string_view ToString(EnvironmentMod mod) {
    switch (mod) {
        case EnvironmentMod::Normal:
            return "Normal";
        case EnvironmentMod::Ocean:
            return "Ocean";
        case EnvironmentMod::Galaxy:
            return "Galaxy";
        case EnvironmentMod::Desert:
            return "Desert";
        case EnvironmentMod::Fire:
            return "Fire";
    }
    return "Unknown";
}

}  // namespace ovorun
