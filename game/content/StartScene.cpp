#include "game/content/StartScene.h"

#include <array>

#include "engine/core/Engine.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/ui/GlyphWarmup.h"
#include "game/ads/AdManager.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/ads/MaxMediationController.h"
#include "game/analytics/AnalyticManager.h"
#include "game/content/ItemModels.h"
#include "game/content/ui/PanelTemplates.h"
#include "game/content/ui/UiKit.h"
#include "game/core/ConfigAssets.h"
#include "game/core/ConfigManager.h"
#include "game/core/CoreServices.h"
#include "game/core/GameManager.h"
#include "game/core/ServiceSecrets.h"
#include "game/flow/LoadingManager.h"
#include "game/flow/SceneIndex.h"
#include "game/meta/PopupServices.h"
#include "game/screens/ItemPicture.h"
#include "game/screens/MainScreen.h"
#include "game/services/GameServices.h"
#include "game/services/PushNotificationManager.h"
#include "game/services/RemoteConfigManager.h"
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
    // From the game manager's Start: the adapter starts the SDK, whose
    // initialisation brings the app-open ad first and then the other formats.
    void InitAds() override {
        if (AdManager::HasInstance()) AdManager::Instance()->Init();
    }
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
    // Provides the core's analytics seam before anyone reports through it.
    scene.CreateGameObject("AnalyticManager").AddComponent<AnalyticManager>();
    // The ad stack lives for the whole run; the adapter and the manager know each other.
    engine::GameObject& adsObject = scene.CreateGameObject("AdManager");
    AdManager& ads = adsObject.AddComponent<AdManager>();
    MaxMediationController& mediation = adsObject.AddComponent<MaxMediationController>();
    ads.MaxMediation = &mediation;
    mediation.adsManager = &ads;
    scene.CreateGameObject("AppOpenAdManager").AddComponent<AppOpenAdManager>();
    // The game manager's first start asks for notifications while it wakes.
    scene.CreateGameObject("RemoteConfigManager").AddComponent<RemoteConfigManager>();
    scene.CreateGameObject("PushNotificationManager").AddComponent<PushNotificationManager>();

    GameManager& gm = scene.CreateGameObject("GameManager").AddComponent<GameManager>();
    gm.GameSetting = LoadGameSetting(assets / "game_settings.json");
    LoadServiceSecrets(gm.GameSetting);
    // Starts the outside services in its Start, reading the settings above; it waits for no one.
    scene.CreateGameObject("GameServices").AddComponent<GameServices>();

    // The shop's and the popups' item pictures are drawn behind the loading panel (none headless).
    content::RequestItemPictures(engine::Engine::Current());
}

}  // namespace ovorun
