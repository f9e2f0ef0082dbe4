#pragma once
// Holds the configuration assets the game reads at run time. The start scene
// fills it from assets/; created on demand it carries the defaults.

#include "game/core/PvGameSetting.h"
#include "game/core/Singleton.h"

namespace ovorun {

class ConfigManager : public Singleton<ConfigManager> {
public:
    static constexpr const char* TypeName() { return "ConfigManager"; }

    GameConfig Game;
    // The sound configuration joins this when the sound subsystem exists.
};

}  // namespace ovorun
