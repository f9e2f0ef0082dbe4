#include "game/content/StartScene.h"

#include <array>

#include "engine/core/Engine.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/ui/GlyphWarmup.h"
#include "game/content/ItemModels.h"
#include "game/content/ui/PanelTemplates.h"
#include "game/content/ui/UiKit.h"
#include "game/core/ConfigAssets.h"
#include "game/core/ConfigManager.h"
#include "game/core/CoreServices.h"
#include "game/core/GameManager.h"
#include "game/flow/LoadingManager.h"
#include "game/flow/SceneIndex.h"
#include "game/meta/PopupServices.h"
#include "game/screens/ItemPicture.h"
#include "game/screens/MainScreen.h"
#include "game/ui/GUIManager.h"

namespace ovorun {

namespace {

// Still behind the loading panel, in the frame that built the gameplay scene: every glyph the
// screens will draw is rendered now, not in the frame of play that first shows it.
void ShowMainScreen() {
    MainScreen::Show();
    const std::array<engine::GlyphSet, 2> icons{{
        {uikit::kIconFont, uikit::kIcons},
        {uikit::kIconFont, ItemKindGlyphs()},
    }};
    engine::PrepareGlyphs(engine::Engine::Current(), icons);
}

// The start-up work the game manager runs in its own order while it wakes:
// the panels, then the background load of the gameplay scene, which shows the
// main screen once it is up.
class StartupServices final : public engine::Component, public StartupSteps {
public:
    void Awake() override {
        engine::DontDestroyOnLoad(gameObject());
        engine::Engine::Current().Provide<StartupSteps>(this);
    }
    void OnDestroy() override {
        engine::Engine& engine = engine::Engine::Current();
        if (engine.Service<StartupSteps>() == this) engine.Provide<StartupSteps>(nullptr);
    }

    void InitPanels() override {
        if (GUIManager* gui = GUIManager::Instance()) gui->Init();
    }
    void LoadGameplay() override {
        if (LoadingManager* loader = LoadingManager::Instance())
            loader->LoadScene(SCENE_INDEX::Gameplay,
                              LoadingManager::SceneAction::FromFunction<&ShowMainScreen>());
    }
    // The ad stack has no start-up step of its own yet.
    void InitAds() override {}
};

}  // namespace

void BuildStartScene(engine::Scene& scene) {
    const auto assets = AssetFolder();
    // The configuration comes first: the game manager reads it while it wakes.
    ConfigManager& config = scene.CreateGameObject("ConfigManager").AddComponent<ConfigManager>();
    config.Game = LoadGameConfig(assets / "game_config.json");

    // Everything the game manager's start-up reaches must be awake before it: objects wake in this order.
    scene.CreateGameObject("LoadingManager").AddComponent<LoadingManager>();
    engine::GameObject& guiObject = scene.CreateGameObject("GUIManager");
    GUIManager& gui = guiObject.AddComponent<GUIManager>();
    BuildPanelManager(guiObject, gui);
    gui.ShowMainScreen = ShowMainScreen;
    scene.CreateGameObject("PopupServices").AddComponent<PopupServices>();
    scene.CreateGameObject("StartupServices").AddComponent<StartupServices>();

    GameManager& gm = scene.CreateGameObject("GameManager").AddComponent<GameManager>();
    gm.GameSetting = LoadGameSetting(assets / "game_settings.json");

    // The shop's and the popups' item pictures are drawn behind the loading panel (none headless).
    content::RequestItemPictures(engine::Engine::Current());
}

}  // namespace ovorun
