#pragma once
// Build indices of the game's scenes, in the order the app registers them.

#include <cstdint>

namespace ovorun {

enum class SCENE_INDEX : int32_t {
    NONE = -1,
    Splash = 0,
    Gameplay = 1,
};

}  // namespace ovorun
