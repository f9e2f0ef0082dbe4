#pragma once
// The gameplay scene: the level's managers (created only when the scene that survives loads
// lacks them), the main camera and the sun, a straight road of GameplayRoad::kBlocks blocks
// along world +Z from the origin with its detour modules, gates' end markers, water and skins,
// the level pools with their obstacle templates, and the runner at the start of the road.
// Camera modules are the app's to install.

#include "engine/math/Math.h"

namespace engine {
class Scene;
}

namespace ovorun {

inline constexpr const char* kGameplaySceneName = "Gameplay";

// The road's layout, for whoever needs to find a block (tests, tools).
struct GameplayRoad {
    static constexpr int kBlocks = 22;
    static constexpr float kSpacing = 20.0f;        // block length, world units (SpawnManager::offsetZ)
    static constexpr float kHalfWidth = 6.0f;       // the runner keeps within 5.75 of the centre line
    static constexpr int kOffControllerBlock = 17;  // just after the last gate (block 16)
    static constexpr int kEndpointBlock = 19;
    static constexpr int kCheckpointBlock = 20;  // the turn towards the arena, after the endpoint
    static constexpr int kFightBlock = 21;
    // World position of block b's origin (on the road's surface).
    static engine::Vector3 Block(float b) { return {0.0f, 0.0f, kSpacing * b}; }
};

// Builds the scene into `scene` (the active scene while a load runs it).
void BuildGameplayScene(engine::Scene& scene);

}  // namespace ovorun
