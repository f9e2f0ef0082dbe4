// Loading a scene behind the overlay: when the held load is activated (at
// once with ads disabled or the first app-open ad shown, after more than 6 s
// of frames otherwise), the notices and the scene's action around it, and the
// overlay's visibility.

#include "game/flow/LoadingManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/input/Input.h"
#include "engine/object/FindObjects.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/UIModule.h"
#include "game/content/ui/PanelTemplates.h"
#include "game/core/CoreServices.h"
#include "game/core/EventGlobalManager.h"
#include "game/core/GameManager.h"
#include "game/ui/GUIManager.h"
#include "game/ui/UILoading.h"
#include "tests/support/TestWorld.h"

using namespace ovorun;

namespace {

// One frame at the 60 frames per second the tests count with; the time limits below allow slack in
// units of it.
constexpr float kFrame = 1.0f / 60.0f;

// An empty marker: finding one means that the gameplay scene has been built.
class Level : public engine::Component {};

struct AdSwitch : RemoteAdsSwitch {
    // Ads start switched on, so a test that wants no wait for an ad has to turn them off or leave
    // out the app-open service.
    bool enabled = true;
    bool AdsEnabled() const override { return enabled; }
};
struct AppOpenAds : AppOpenAdsState {
    bool shown = false;
    bool FirstAdShown() const override { return shown; }
};

// Hears the load's notices and runs as the scene's action, in the order they come.
class LoadWatch : public engine::Component {
public:
    void Awake() override {
        // Loading a scene destroys the objects of the old one, so the watch has to be kept alive
        // to hear the finish notice and run the action.
        engine::DontDestroyOnLoad(gameObject());
        EventGlobalManager* events = EventGlobalManager::Instance();
        events->OnStartLoadScene.AddListener(engine::Bind<&LoadWatch::Started>(this));
        events->OnFinishLoadScene.AddListener(engine::Bind<&LoadWatch::Finished>(this));
    }
    void Started() { heard.push_back("start"); }
    // The text records whether the Level existed at the moment of the call, so one comparison of
    // heard checks both the order of the calls and that they came after the scene.
    void Finished() { heard.push_back(LevelUp() ? "finish" : "finish before the scene"); }
    void ActionA() { heard.push_back(LevelUp() ? "A" : "A before the scene"); }
    void ActionB() { heard.push_back("B"); }
    static bool LevelUp() { return engine::FindObjectOfType<Level>() != nullptr; }

    std::vector<std::string> heard;
};

class LoadingManagerTest : public ::testing::Test {
protected:
    static constexpr int kLoadFrames = 20;

    void SetUp() override {
        engine::SceneManager& scenes = world.engine().scenes();
        scenes.AddBuildScene("Splash", [](engine::Scene&) {});
        scenes.AddBuildScene("Gameplay",
                             [](engine::Scene& s) { s.CreateGameObject("Level").AddComponent<Level>(); });
        // Long enough that "as soon as the load allows" is told apart from fixed delays.
        scenes.framesToLoad = kLoadFrames;
        // Only gameplay loads are recorded. The tests use the list's size to see whether the scene
        // came up and its times to see when.
        scenes.OnSceneLoaded([this](engine::Scene& s) {
            if (s.name() == "Gameplay") activations.push_back(engine::Time::time());
        });
        // The engine gets a pointer to the fixture's own switch, so a test can change enabled
        // later without providing it again.
        world.engine().Provide<RemoteAdsSwitch>(&adSwitch);
        engine::GameObject::Create("GameManager").AddComponent<GameManager>();
        GameManager::Instance();
        watch = &engine::GameObject::Create("LoadWatch").AddComponent<LoadWatch>();
        loader = LoadingManager::Instance();
        world.Frames(1);
    }

    // Frames until the gameplay scene is active, at most `seconds`; the game time it took from now.
    float LoadAndWait(float seconds, LoadingManager::SceneAction action = {}) {
        const float start = engine::Time::time();
        loader->LoadScene(SCENE_INDEX::Gameplay, action);
        // Activations of earlier loads in the same test are counted out here, so the loop below
        // stops at a new one only.
        const size_t before = activations.size();
        for (int f = 0; f < static_cast<int>(seconds * 60.0f) && activations.size() == before; ++f)
            world.Frames(1);
        // -1 marks a timeout. It lies below the lower bounds the callers check, so a scene that
        // never came up fails there.
        return activations.size() == before ? -1.0f : static_cast<float>(activations.back()) - start;
    }

    testsupport::TestWorld world;
    AdSwitch adSwitch;
    LoadWatch* watch = nullptr;
    LoadingManager* loader = nullptr;
    std::vector<double> activations;  // game time of each gameplay activation
};

TEST_F(LoadingManagerTest, TheSceneIsActivatedOnceTheLoadAllowsUnlessTheFirstAppOpenAdIsAwaited) {
    // The load itself: the start delay, then kLoadFrames frames up to 0.9.
    const float ready = LoadingManager::kStartDelay + kLoadFrames * kFrame;
    struct Case {
        const char* name;
        bool adsEnabled;
        bool provideAppOpen;
        bool adShown;
        float earliest, latest;  // seconds from the load's request to the activation
    };
    // Only the last case waits: ads are on, the app-open service exists and its ad has not been
    // shown. Changing any one of these three brings the activation back to the ready time.
    const Case cases[] = {
        {"ads disabled", false, false, false, ready, ready + 3 * kFrame},
        {"ads disabled, an app-open ad service that never showed", false, true, false, ready,
         ready + 3 * kFrame},
        {"the first app-open ad already shown", true, true, true, ready, ready + 3 * kFrame},
        {"ads on and no app-open ad service: nothing could show", true, false, false, ready,
         ready + 3 * kFrame},
        {"ads on and no app-open ad shown", true, true, false, LoadingManager::kStartDelay + 6.0f,
         LoadingManager::kStartDelay + 6.0f + 3 * kFrame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        adSwitch.enabled = c.adsEnabled;
        AppOpenAds appOpen;
        appOpen.shown = c.adShown;
        world.engine().Provide<AppOpenAdsState>(c.provideAppOpen ? &appOpen : nullptr);

        const float took = LoadAndWait(8.0f);
        // Half a frame of tolerance absorbs rounding in the summed frame times, while the upper
        // limits allow three frames, or 0.05 s, because the loader can act only when a frame runs.
        EXPECT_GE(took, c.earliest - 0.5f * kFrame);
        EXPECT_LE(took, c.latest);
        // Gives the rest of this load time to finish before the next case asks for the same scene.
        world.RunFor(0.2f);
        // appOpen lives for one pass of the loop, so the engine must let go of the pointer before
        // the pass ends.
        world.engine().Provide<AppOpenAdsState>(nullptr);
    }
}

TEST_F(LoadingManagerTest, TheFirstAppOpenAdShownMidWaitActivatesTheSceneAtOnce) {
    AppOpenAds appOpen;
    world.engine().Provide<AppOpenAdsState>(&appOpen);
    const float start = engine::Time::time();
    loader->LoadScene(SCENE_INDEX::Gameplay);
    // Two seconds are more than the load itself needs and well short of the six-second limit, so
    // at this point only the missing ad holds the scene back.
    world.RunFor(2.0f);
    EXPECT_TRUE(activations.empty()) << "still waiting for the ad";
    appOpen.shown = true;
    // Counted from the request, like the activation time below, so the comparison allows at most
    // three frames between the ad and the scene.
    const float shownAt = engine::Time::time() - start;
    world.Frames(3);
    ASSERT_EQ(activations.size(), 1u);
    EXPECT_LE(static_cast<float>(activations[0]) - start, shownAt + 3 * kFrame);
}

TEST_F(LoadingManagerTest, TheSceneActionRunsOnceAfterTheFinishNoticeWithTheSceneUp) {
    adSwitch.enabled = false;
    ASSERT_GT(LoadAndWait(2.0f, engine::Bind<&LoadWatch::ActionA>(watch)), 0.0f);
    // The extra second leaves room for a wrongly repeated action to show up as a second "A".
    world.RunFor(1.0f);
    EXPECT_EQ(watch->heard, (std::vector<std::string>{"start", "finish", "A"}));
    EXPECT_EQ(loader->SceneLoadedSpecialAction.count(SCENE_INDEX::Gameplay), 1u) << "kept for the next load";
    EXPECT_EQ(world.Errors(), 0);
}

TEST_F(LoadingManagerTest, AStoredActionIsKeptReplacedOrClearedOnlyWhenAsked) {
    adSwitch.enabled = false;
    struct Step {
        const char* name;
        LoadingManager::SceneAction action;
        // Matters only with an empty action: false keeps the one stored for the scene, true clears
        // it.
        bool overrideNull;
        const char* ran;  // "" for none
    };
    // The order of the steps matters, as each starts from what the previous one left stored: A is
    // stored, kept, replaced by B and then cleared.
    const Step steps[] = {
        {"given", engine::Bind<&LoadWatch::ActionA>(watch), false, "A"},
        {"none given: the stored one stays", {}, false, "A"},
        {"another given", engine::Bind<&LoadWatch::ActionB>(watch), false, "B"},
        {"none given, clearing asked", {}, true, ""},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        watch->heard.clear();
        loader->LoadScene(SCENE_INDEX::Gameplay, s.action, s.overrideNull);
        world.RunFor(1.0f);
        std::vector<std::string> expected{"start", "finish"};
        if (*s.ran) expected.emplace_back(s.ran);
        EXPECT_EQ(watch->heard, expected);
    }
    // The last step cleared the stored action and the load below passes none, so the "A" heard now
    // can come only from SetSceneAction.
    loader->SetSceneAction(SCENE_INDEX::Gameplay, engine::Bind<&LoadWatch::ActionA>(watch));
    watch->heard.clear();
    loader->LoadScene(SCENE_INDEX::Gameplay);
    world.RunFor(1.0f);
    EXPECT_EQ(watch->heard, (std::vector<std::string>{"start", "finish", "A"}));
}

TEST_F(LoadingManagerTest, TheOverlayIsUpWhileTheSceneLoadsAndGoesShortlyAfterTheAction) {
    engine::Input::Install(world.engine());
    engine::UIModule& ui = engine::UIModule::Install(world.engine());
    world.engine().BeginBuild();
    engine::GameObject& root = engine::GameObject::Create("GUIManager");
    GUIManager& gui = root.AddComponent<GUIManager>();
    BuildPanelManager(root, gui);
    world.engine().EndBuild();
    gui.Init();
    gui.FinishLoading();
    world.Frames(1);
    UILoading* overlay = gui.LoadingUI.get();
    ASSERT_NE(overlay, nullptr);
    // The overlay has to be hidden beforehand, or the check right after the request would pass
    // without the loader doing anything.
    ASSERT_FALSE(overlay->isShown());

    adSwitch.enabled = true;  // the long wait, so the overlay is seen for a while
    loader->LoadScene(SCENE_INDEX::Gameplay, engine::Bind<&LoadWatch::ActionA>(watch));
    EXPECT_TRUE(overlay->isShown()) << "up as soon as the load is asked for";
    EXPECT_EQ(loader->loading.get(), overlay) << "taken from the panel manager";
    // The limit of 420 frames, or 7 s, ends the loop if the scene never comes up; the check on the
    // activation count then fails.
    for (int f = 0; f < 60 * 7 && activations.empty(); ++f) {
        world.Frames(1);
        ASSERT_TRUE(overlay->isShown()) << "frame " << f;
    }
    ASSERT_EQ(activations.size(), 1u);
    const engine::UIItem* logo = ui.FindItem("Logo");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->text, "OVORUN");

    // Two frames of slack on top of the hide delay keep the check from depending on the exact
    // frame in which the overlay goes.
    world.RunFor(LoadingManager::kHideDelay + 2 * kFrame);
    EXPECT_FALSE(overlay->isShown());
    EXPECT_FALSE(ui.FindItem("Logo"));
    EXPECT_EQ(watch->heard.back(), "A");
    EXPECT_EQ(loader->pendingLoads(), 0);
}

TEST_F(LoadingManagerTest, ALoadOfASceneOutsideTheBuildListStillLetsThePlayerIn) {
    adSwitch.enabled = false;
    // SetUp registers just two scenes, so index 7 is not in the build list; the cast is needed to
    // ask for it at all.
    loader->LoadScene(static_cast<SCENE_INDEX>(7), engine::Bind<&LoadWatch::ActionA>(watch));
    world.RunFor(1.0f);
    EXPECT_EQ(world.Errors(), 1) << "the scene manager says the index is unknown";
    EXPECT_EQ(watch->heard, std::vector<std::string>{"start"}) << "no finish and no action";
    // A load that failed must not stay counted as pending.
    EXPECT_EQ(loader->pendingLoads(), 0);
    EXPECT_TRUE(activations.empty());
}

}  // namespace
