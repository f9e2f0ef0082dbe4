#pragma once
// The game's build list: the app calls RegisterScenes once at start-up, before loading anything.
// "Start" is build index 0, "Gameplay" build index 1.

namespace engine {
class SceneManager;
}

namespace ovorun {

void RegisterScenes(engine::SceneManager& scenes);

}  // namespace ovorun
