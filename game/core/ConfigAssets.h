#pragma once
// Reads the configuration assets (JSON under assets/). A missing or malformed
// asset, or a member of the wrong type, is logged and leaves the defaults.

#include <filesystem>

#include "game/core/PvGameSetting.h"

namespace ovorun {

// The folder holding the assets: $OVORUN_ASSETS when set, else the source tree's assets/.
std::filesystem::path AssetFolder();

PvGameSetting LoadGameSetting(const std::filesystem::path& file);
GameConfig LoadGameConfig(const std::filesystem::path& file);

}  // namespace ovorun
