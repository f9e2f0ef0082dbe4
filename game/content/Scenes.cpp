#include "game/content/Scenes.h"

#include <cassert>

#include "engine/object/SceneManager.h"
#include "game/content/GameplayScene.h"
#include "game/content/StartScene.h"

namespace ovorun {

void RegisterScenes(engine::SceneManager& scenes) {
    // The build indices are fixed: the reload routine and the saved flow load by index.
    [[maybe_unused]] const int start = scenes.AddBuildScene(kStartSceneName, BuildStartScene);
    [[maybe_unused]] const int gameplay = scenes.AddBuildScene(kGameplaySceneName, BuildGameplayScene);
    assert(start == 0 && gameplay == 1 && "RegisterScenes runs once, on an empty build list");
}

}  // namespace ovorun
