#include "game/content/StartScene.h"

#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "game/core/ConfigAssets.h"
#include "game/core/ConfigManager.h"
#include "game/core/GameManager.h"

namespace ovorun {

void BuildStartScene(engine::Scene& scene) {
    const auto assets = AssetFolder();
    // The configuration comes first: the game manager reads it while it wakes.
    ConfigManager& config = scene.CreateGameObject("ConfigManager").AddComponent<ConfigManager>();
    config.Game = LoadGameConfig(assets / "game_config.json");
    GameManager& gm = scene.CreateGameObject("GameManager").AddComponent<GameManager>();
    gm.GameSetting = LoadGameSetting(assets / "game_settings.json");
}

}  // namespace ovorun
