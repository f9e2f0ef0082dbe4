#pragma once
// The interface sounds: a one-shot by identifier. The sound player itself
// (clips, mixing window, volumes) provides InterfaceSounds as an engine
// service; until it does, Shot is silent.

#include <cstdint>

namespace ovorun {

enum class TYPE_SOUND : int32_t { NONE = -1, BUTTON = 0, OPEN_POPUP = 1 };

class InterfaceSounds {
public:
    virtual ~InterfaceSounds() = default;
    virtual void Shot(TYPE_SOUND type) = 0;
};

class AudioAssistant {
public:
    static void Shot(TYPE_SOUND type);
};

}  // namespace ovorun
