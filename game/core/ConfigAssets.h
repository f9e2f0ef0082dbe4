#pragma once
// Reads the configuration assets (JSON under assets/). A missing or malformed
// asset leaves the defaults; a member of the wrong type, or a number outside
// its valid range, is logged once (file, member, value, range) and takes its
// default. The valid ranges are listed in ConfigAssets.cpp, one table per asset.

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "game/core/PvGameSetting.h"

namespace ovorun {

// The folder holding the assets: $OVORUN_ASSETS when set, else the source tree's assets/.
std::filesystem::path AssetFolder();

PvGameSetting LoadGameSetting(const std::filesystem::path& file);
GameConfig LoadGameConfig(const std::filesystem::path& file);

// A value from an asset as a log line may show it: numbers, booleans and null as
// written, strings cut to a few dozen characters, arrays and objects by kind and
// size only (a value from a file can be huge or nested without bound).
std::string DescribeAssetValue(const nlohmann::json& value);

}  // namespace ovorun
