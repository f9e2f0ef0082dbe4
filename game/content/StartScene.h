#pragma once
// The start scene: the configuration and the game manager, which loads the
// saved document and starts everything else. Later subsystems add their
// services here as they come.

namespace engine {
class Scene;
}

namespace ovorun {

inline constexpr const char* kStartSceneName = "Start";

// Builds the start scene's objects into `scene`, reading the configuration assets.
void BuildStartScene(engine::Scene& scene);

}  // namespace ovorun
