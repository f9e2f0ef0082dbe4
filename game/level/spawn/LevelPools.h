#pragma once
// Names of the engine pools a level is furnished from, and of the templates
// spawned from them by name. The scene fills the pools; level spawning, the
// play screen and the tests name them through these constants.

#include <array>
#include <string_view>

namespace ovorun::LevelPools {

inline constexpr std::string_view Coins = "Coins";
inline constexpr std::string_view Doors = "Doors";
inline constexpr std::string_view Tier1 = "Tier 1";
inline constexpr std::string_view Tier2 = "Tier 2";
inline constexpr std::string_view Tier3 = "Tier 3";
inline constexpr std::string_view Tier4 = "Tier 4";
inline constexpr std::string_view Tier5 = "Tier 5";
inline constexpr std::string_view Items = "Items";
inline constexpr std::string_view Key = "Key";
inline constexpr std::string_view VFX = "VFX";

// The order in which the pools are emptied at the end of a run.
inline constexpr std::array<std::string_view, 10> ClearOrder = {Coins, Doors, Tier1, Tier2, Tier3,
                                                                Tier4, Tier5, Items, VFX,   Key};

// Templates spawned by name.
inline constexpr std::string_view Coin = "Coin";
inline constexpr std::string_view Portal = "Portal";
inline constexpr std::string_view Upgrade = "Upgrade";
inline constexpr std::string_view Shield = "Shield";
inline constexpr std::string_view HitSmoke = "CFX3_Hit_SmokePuff";
inline constexpr std::string_view Confetti = "VFX_Confetti_Splash_2";
inline constexpr std::string_view CoinSplash = "VFX_Coinds_Splash";
inline constexpr std::string_view WaterSplash = "CFX2_Big_Splash (No Collision)";
inline constexpr std::string_view FrostBurst = "FrostExplosionBlue";
inline constexpr std::string_view DustPoof = "DustDirtyPoofSoft";

}  // namespace ovorun::LevelPools
