#pragma once
// The scenery of each theme: islands in the sea either side of the road, in
// the theme's colours and shapes (green hills with trees, reefs, floating rocks
// under the stars, dunes, ember rocks). Only the current theme's set is shown;
// the islands bob in the swell.

#include <cstdint>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace ovorun {

enum class EnvironmentMod : int32_t;

engine::GameObject& BuildThemeScenery(engine::Scene& scene, EnvironmentMod mod);

}  // namespace ovorun
