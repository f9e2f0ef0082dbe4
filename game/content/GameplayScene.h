#pragma once
// The gameplay scene: the level's managers (created only when the scene that survives loads
// lacks them), the main camera with its director and the sun, a road of GameplayRoad::kBlocks
// blocks with its detour modules, markers, checkpoint turn, water and skins, the level pools with
// their obstacle templates, the runner at the start of the road, the boss's arena, the bonus
// zone and the egg island. Camera modules are the app's to install.

#include "engine/math/Math.h"

namespace engine {
class Scene;
}

namespace ovorun {

inline constexpr const char* kGameplaySceneName = "Gameplay";

// The road's layout, for whoever needs to find a block (tests, tools). The road runs along world
// +Z from the origin to the checkpoint at the end of block 17, where it turns 45 degrees to the
// left (towards lower x and higher z) for the endpoint, the arena and the bonus zone beyond.
struct GameplayRoad {
    static constexpr int kBlocks = 22;
    static constexpr float kSpacing = 20.0f;        // block length, world units (SpawnManager::offsetZ)
    static constexpr float kHalfWidth = 6.0f;       // the runner keeps within 5.75 of the centre line
    static constexpr int kOffControllerBlock = 17;  // just after the last gate (block 16)
    static constexpr float kTurnBlock = 17.5f;      // the checkpoint
    static constexpr float kTurnYaw = -45.0f;       // the road's heading after it, degrees
    static constexpr int kEndpointBlock = 19;
    static constexpr int kFightBlock = 21;
    // World position of block b's origin (on the road's surface, on its centre line).
    static engine::Vector3 Block(float b);
    // The road's heading at block b.
    static engine::Quaternion Heading(float b);
    static float Yaw(float b) { return b > kTurnBlock ? kTurnYaw : 0.0f; }
};

// Builds the scene into `scene` (the active scene while a load runs it).
void BuildGameplayScene(engine::Scene& scene);

}  // namespace ovorun
