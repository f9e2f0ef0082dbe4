#pragma once
// Where the game is heard from; the game puts one on its camera. Sounds are
// not positioned yet, so it only marks the listener. The master volume lives
// with the current engine's audio module.

#include "engine/object/Component.h"

namespace engine {

class AudioListener final : public Component {
public:
    // 0..1 (clamped); 1 when there is no audio module, where setting it does nothing.
    static float volume();
    static void SetVolume(float volume);
};

}  // namespace engine
