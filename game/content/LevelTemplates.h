#pragma once
// The level pools ("Coins", "Doors", "Tier 1".."Tier 5", "Items", "Key", "VFX") and their
// templates, as the gameplay scene furnishes them: obstacles combined from the trap
// components, DNA carriers of every kind, the effects level spawning names.

namespace ovorun {

// Creates every level pool that is missing in the engine's pool manager and fills it.
void BuildLevelPools();

}  // namespace ovorun
