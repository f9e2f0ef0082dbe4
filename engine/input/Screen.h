#pragma once
// Size of the game's render surface in pixels, as the current engine's
// DisplaySettings service reports it (0 when no display is provided).

namespace engine {

class Screen {
public:
    static int width();
    static int height();
};

}  // namespace engine
