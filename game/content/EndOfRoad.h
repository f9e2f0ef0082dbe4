#pragma once
// What lies past the road's checkpoint turn, and the cameras that film the run:
// the arena with the boss (two models, each a ragdoll chain), the bonus zone of
// numbered blocks over the water, the egg island, and the director's camera list.
// Built by the gameplay scene; each builder puts its objects in `scene`.

#include "engine/math/Math.h"

namespace engine {
class Camera;
class Scene;
class Transform;
}  // namespace engine

namespace ovorun {

class EnemyController;

// The boss stands at `at`, turned so that its kick carries the body along `roadYaw` (degrees):
// the kick pushes against the boss's right, so the boss faces 90 degrees right of the road.
EnemyController& BuildBossArena(engine::Scene& scene, const engine::Vector3& at, float roadYaw);

// Blocks from `start` onwards along `roadYaw`, rising in value; the best-score marker and scenery.
void BuildBonusZone(engine::Scene& scene, const engine::Vector3& start, float roadYaw);

// The island with one egg and one monster per kind, centred at `at`; returns the island's transform.
engine::Transform& BuildEggIsland(engine::Scene& scene, const engine::Vector3& at);

struct CameraTargets {
    engine::Transform* runner;         // the wrapper: the run cameras follow it
    engine::Transform* player;         // the player object: what they look at
    engine::Transform* fightPosition;  // where the fight happens
    engine::Transform* island;
    EnemyController* boss;  // its follow camera is the end-fight camera
};

// The brain on the main camera, the six-role camera list, the egg close-up, the two dollies
// and the director.
void BuildCameraRig(engine::Scene& scene, engine::Camera& main, const CameraTargets& targets);

}  // namespace ovorun
