#pragma once
// Shared set-up of the screen tests: a fresh engine with input and the
// interface, a recorder standing in for the ad stack (banners, interstitials,
// rewarded videos held until the test pays them, the remote ad switch), and
// helpers that read the interface as the player sees it and press buttons
// where they are drawn, through the engine's real pointer path.
//
// ScreenTest adds the game manager, the panel manager with the game's own
// templates and a game controller: enough for everything the screen does on
// its own. The gameplay scene is built only where a test needs the runner.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/SceneManager.h"
#include "engine/object/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/UIModule.h"
#include "game/ads/IAdsManager.h"
#include "game/content/Scenes.h"
#include "game/content/ui/PanelTemplates.h"
#include "game/core/CoreServices.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/GameManager.h"
#include "game/flow/GameController.h"
#include "game/flow/SceneIndex.h"
#include "game/screens/MainScreen.h"
#include "game/screens/PlayScreen.h"
#include "game/ui/GUIManager.h"
#include "tests/support/TestWorld.h"

namespace screentest {

using ovorun::GameEvent;
using ovorun::GameState;

// Stands in for the ad manager (the screens' IAdsManager, the level's interstitials).
struct AdRecorder : ovorun::IAdsManager, ovorun::RemoteAdsSwitch {
    bool enabled = true;
    std::vector<int> banners;
    std::vector<std::string> interstitials;
    std::vector<std::string> rewarded;
    ovorun::RewardCallback pending;

    // The level's seam names its call as the ad manager does, so it hears through its own adapter.
    struct Level : ovorun::InterstitialAds {
        explicit Level(AdRecorder& a) : ads(a) {}
        AdRecorder& ads;
        void ShowInterstitial(std::string_view placement, int) override { ads.interstitials.emplace_back(placement); }
    } level{*this};

    bool ShowBanner(int id) override {
        banners.push_back(id);
        return true;
    }
    bool ShowInterstitial(std::string_view placement, int) override {
        interstitials.emplace_back(placement);
        return true;
    }
    ovorun::RewardAdStatus ShowAdsReward(ovorun::RewardCallback onRewarded, std::string_view placement,
                                         bool) override {
        rewarded.emplace_back(placement);
        pending = onRewarded;
        return ovorun::RewardAdStatus::ShowVideoReward;
    }
    bool AdsEnabled() const override { return enabled; }

    // What the screens never call.
    void RegisterInterstitialListener(ovorun::AdHandler, ovorun::AdHandler, ovorun::AdHandler,
                                      ovorun::RewardCallback) override {}
    void LoadInterstitial(int, bool) override {}
    bool ShowInterstitial(std::string_view placement, int id, ovorun::AdHandler, ovorun::AdHandler, ovorun::AdHandler,
                          ovorun::RewardCallback) override {
        return ShowInterstitial(placement, id);
    }
    bool HideInterstitial(int) override { return false; }
    bool IsInterstitialLoaded(int) override { return true; }
    bool OnBack() override { return false; }
    void RegisterBannerListener(ovorun::AdHandler, ovorun::AdHandler, ovorun::AdHandler) override {}
    bool HideBanner(int) override { return true; }
    int GetBannerWidth() override { return 0; }
    int GetBannerHeight() override { return 0; }

    // The video was watched to its end.
    void PayReward() {
        ovorun::RewardCallback callback = pending;
        pending = {};
        if (callback && callback.TargetAlive()) callback(0);
    }
};

// Counts the events the screens post.
class Posted : public engine::Component {
public:
    int viewEgg = 0, startFight = 0, continues = 0;

    void Awake() override {
        engine::DontDestroyOnLoad(gameObject());
        ovorun::RegisterListener(this, GameEvent::GotoViewEgg, engine::Bind<&Posted::OnViewEgg>(this));
        ovorun::RegisterListener(this, GameEvent::StartFight, engine::Bind<&Posted::OnStartFight>(this));
        ovorun::RegisterListener(this, GameEvent::Continue, engine::Bind<&Posted::OnContinue>(this));
    }

private:
    void OnViewEgg(const ovorun::EventParam&) { ++viewEgg; }
    void OnStartFight(const ovorun::EventParam&) { ++startFight; }
    void OnContinue(const ovorun::EventParam&) { ++continues; }
};

// The engine, input, interface and ad recorder; nothing of the game yet.
class InterfaceTest : public ::testing::Test {
protected:
    static constexpr int kFinger = 3;

    void SetUp() override {
        engine::Input::Install(world.engine());
        engine::UIModule::Install(world.engine());
        engine::Engine& e = world.engine();
        e.Provide<ovorun::IAdsManager>(&ads);
        e.Provide<ovorun::InterstitialAds>(&ads.level);
        e.Provide<ovorun::RemoteAdsSwitch>(&ads);
        posted = &engine::GameObject::Create("Posted").AddComponent<Posted>();
    }

    // The screens log no error on any path the tests take.
    void TearDown() override {
        for (const engine::LogRecord& r : world.logs().Records())
            if (r.level == engine::LogLevel::Error) ADD_FAILURE() << r.text;
    }

    // The panel manager with the game's layer canvases and templates, as the start scene builds it.
    ovorun::GUIManager& MakeInterface() {
        engine::GameObject& root = engine::GameObject::Create("GUIManager");
        ovorun::GUIManager& gui = root.AddComponent<ovorun::GUIManager>();
        ovorun::BuildPanelManager(root, gui);
        gui.ShowMainScreen = [] { ovorun::MainScreen::Show(); };
        gui.Init();
        gui.FinishLoading();  // built up, as at start-up; nothing is loading here
        return gui;
    }

    // The real game from its start scene, with physics, up to the first level's PrePlay once the
    // loading overlay has gone; false when it does not get there within `frames`. Ads are off for
    // the start, so it waits for no app-open ad.
    bool StartTheRealGame(int frames = 600) {
        world.engine().AddModule(std::make_unique<engine::PhysicsWorld>());
        ads.enabled = false;
        ovorun::RegisterScenes(world.engine().scenes());
        world.engine().scenes().LoadScene(static_cast<int>(ovorun::SCENE_INDEX::Splash));
        const auto up = [] {
            return ovorun::PlayScreen::Instance && ovorun::GameController::CurrentState == ovorun::GameState::PrePlay &&
                   !OnScreen("LoadingBG");
        };
        for (int f = 0; f < frames && !up(); ++f) Frame();
        return up();
    }

    // ---- The interface as drawn ----
    static const engine::UIItem* Item(std::string_view name) {
        engine::UIModule* ui = engine::UIModule::Current();
        ui->Rebuild();
        return ui->FindItem(name);
    }
    static bool OnScreen(std::string_view name) { return Item(name) != nullptr; }
    static std::string TextOf(std::string_view name) {
        const engine::UIItem* item = Item(name);
        return item ? std::string(item->text) : std::string("<not on screen>");
    }
    // The item's centre in the pointer's pixels (origin bottom-left; items are top-left).
    static engine::Vector2 Centre(const engine::UIItem& item) {
        const float height = static_cast<float>(engine::UIModule::Current()->drawList().screenHeight);
        return {0.5f * (item.min.x + item.max.x), height - 0.5f * (item.min.y + item.max.y)};
    }

    // A finger on the button where it is drawn: down, a wobble smaller than a drag, up.
    // False when the button is not on screen or cannot be pressed.
    bool Press(std::string_view name, float wobblePixels = 6.0f) {
        const engine::UIItem* item = Item(name);
        if (!item || !item->interactable) return false;
        const engine::Vector2 at = Centre(*item);
        engine::Input& input = *engine::Input::Current();
        input.PointerDown(kFinger, at);
        Frame();
        input.PointerMove(kFinger, at + engine::Vector2(wobblePixels, 0.0f));
        Frame();
        input.PointerUp(kFinger, at + engine::Vector2(wobblePixels, 0.0f));
        Frame();
        return true;
    }

    // One frame; the horizontal axis the runner steers by is kept for every frame.
    void Frame() {
        world.Frames(1);
        axis.push_back(engine::Input::GetAxisRaw("Horizontal"));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    float LargestSteer() const {
        float largest = 0.0f;
        for (float a : axis) largest = std::max(largest, std::abs(a));
        return largest;
    }

    testsupport::TestWorld world;
    AdRecorder ads;
    Posted* posted = nullptr;
    std::vector<float> axis;
};

// The screen on its own: game manager, panel manager, controller, play screen.
class ScreenTest : public InterfaceTest {
protected:
    void SetUp() override {
        InterfaceTest::SetUp();
        // A level scene of the build list, so a reload has something to load again.
        world.engine().scenes().AddBuildScene("Level", [](engine::Scene&) {});
        world.engine().scenes().LoadScene(0);
        Frame();
        gm = &engine::GameObject::Create("GameManager").AddComponent<ovorun::GameManager>();
        ovorun::GameManager::Instance();
        gui = &MakeInterface();
        controller = &engine::GameObject::Create("GameController").AddComponent<ovorun::GameController>();
        screen = ovorun::PlayScreen::Show();
        ASSERT_NE(screen, nullptr);
        Frames(2);  // Start of everything: the controller enters PrePlay
        ASSERT_EQ(ovorun::GameController::CurrentState, GameState::PrePlay);
    }

    ovorun::GameData::UserData& User() { return gm->Data.User; }
    // The screen's element of that name is up (drawn or not: layers and hints are plain containers).
    bool Showing(std::string_view name) const {
        const engine::GameObject* element = FindIn(screen->gameObject(), name);
        return element && element->activeInHierarchy();
    }
    static const engine::GameObject* FindIn(const engine::GameObject& root, std::string_view name) {
        if (root.name() == name) return &root;
        for (const engine::Transform* child : root.transform().children())
            if (const engine::GameObject* found = FindIn(child->gameObject(), name)) return found;
        return nullptr;
    }
    void Enter(GameState state) {
        controller->TransitionState(state);
        Frame();
    }
    void Post(GameEvent id, const ovorun::EventParam& param = {}) { ovorun::PostEvent(nullptr, id, param); }
    template <typename T>
    static bool Shown(const engine::Ref<T>& element) {
        return element && element->gameObject().activeInHierarchy();
    }
    static bool Shown(const engine::Ref<engine::GameObject>& element) {
        return element && element->activeInHierarchy();
    }

    ovorun::GameManager* gm = nullptr;
    ovorun::GUIManager* gui = nullptr;
    ovorun::GameController* controller = nullptr;
    ovorun::PlayScreen* screen = nullptr;
};

}  // namespace screentest
