/*
 * Reloads the gameplay scene through a SceneController and checks when the end of the load is
 * reported and what the world looks like at that moment. A listener that survives the load takes
 * its readings inside the LoadSceneFinished event, because a look at the scenes some frames later
 * would miss a report sent too early. The same event must bring the GameController back to
 * PrePlay.
 */
#include "game/flow/SceneController.h"

#include <gtest/gtest.h>

#include "engine/object/FindObjects.h"
#include "engine/object/Ref.h"
#include "engine/object/Scene.h"
#include "engine/object/SceneManager.h"
#include "game/flow/GameController.h"
#include "game/flow/SceneIndex.h"
#include "tests/game/flow/FlowFixture.h"

using namespace ovorun;

namespace {

class Marker : public engine::Component {};

// Looks at the scenes at the moment the reload is reported.
class ReloadWatch : public engine::Component {
public:
    void Awake() override {
        RegisterListener(this, GameEvent::LoadSceneFinished, engine::Bind<&ReloadWatch::OnLoaded>(this));
    }
    void OnLoaded(const EventParam&) {
        ++reports;
        oldMarkerAlive = static_cast<bool>(oldMarker);
        freshMarker = engine::FindObjectOfType<Marker>() != nullptr;
        activeIndex = engine::Engine::Current().scenes().GetActiveScene().buildIndex();
    }

    // Turns false once the marker is destroyed, so it can still be asked after the old scene is
    // gone, which a raw pointer does not allow.
    engine::Ref<Marker> oldMarker;
    int reports = 0;
    // This and the two fields below start at values the test rejects, so a report that never comes
    // cannot pass.
    bool oldMarkerAlive = true;
    bool freshMarker = false;
    int activeIndex = -1;
};

using SceneControllerTest = flowtest::FlowTest;

TEST_F(SceneControllerTest, AReloadIsReportedOnceTheFreshSceneIsActiveAndTheRunGoesBackToPrePlay) {
    engine::SceneManager& scenes = world.engine().scenes();
    scenes.AddBuildScene("Splash", [](engine::Scene&) {});
    scenes.AddBuildScene("Gameplay",
                         [](engine::Scene& s) { s.CreateGameObject("Level").AddComponent<Marker>(); });
    scenes.LoadScene(static_cast<int>(SCENE_INDEX::Gameplay));
    world.Frames(1);

    GameController& gc = Make<GameController>("GameController");
    // Leaves PrePlay, so that being in PrePlay at the end proves the reload brought the run back.
    gc.Play();
    SceneController& controller = Make<SceneController>("SceneController");
    engine::Ref<SceneController> controllerRef(controller);
    engine::GameObject& watchObject = engine::GameObject::Create("Watch");
    engine::DontDestroyOnLoad(watchObject);
    ReloadWatch& watch = watchObject.AddComponent<ReloadWatch>();
    watch.oldMarker = engine::FindObjectOfType<Marker>();
    ASSERT_TRUE(watch.oldMarker);

    controller.ReloadScene();
    world.Frames(scenes.framesToLoad);
    EXPECT_EQ(watch.reports, 0) << "still loading";
    world.Frames(5);

    EXPECT_EQ(watch.reports, 1);
    EXPECT_FALSE(watch.oldMarkerAlive);
    EXPECT_TRUE(watch.freshMarker);
    EXPECT_EQ(watch.activeIndex, static_cast<int>(SCENE_INDEX::Gameplay));
    EXPECT_TRUE(controllerRef) << "the controller lives in the scene that survives loads";
    EXPECT_EQ(GameController::CurrentState, GameState::PrePlay);
    EXPECT_EQ(world.Errors(), 0);
}

}  // namespace
