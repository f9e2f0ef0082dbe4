/*
 * Checks scene loading by name and by build index, held activation, reloads and lookups by type.
 * The fixture registers two scenes whose builders each make one object with a Marker, so counting
 * live and destroyed Markers tells which objects a load kept. A requested load is checked only
 * after frames have run.
 */
#include <gtest/gtest.h>

#include "engine/object/FindObjects.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/SceneManager.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

class Marker : public Component {
public:
    void OnDestroy() override { ++destroyed; }
    // A static count outlives each test's world, so SetUp has to reset it.
    static inline int destroyed = 0;
};

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Marker::destroyed = 0;
        SceneManager& sm = world.engine().scenes();
        // Registration order gives the build index: Start becomes 0 and Gameplay 1.
        sm.AddBuildScene("Start", [](Scene& s) { s.CreateGameObject("StartThing").AddComponent<Marker>(); });
        sm.AddBuildScene("Gameplay", [](Scene& s) { s.CreateGameObject("Road").AddComponent<Marker>(); });
    }
    testsupport::TestWorld world;
};

TEST_F(SceneManagerTest, LoadReplacesTheSceneButKeepsSurvivors) {
    SceneManager& sm = world.engine().scenes();
    sm.LoadScene(0);
    world.Frames(1);
    EXPECT_EQ(sm.GetActiveScene().name(), "Start");
    GameObject& keeper = GameObject::Create("Keeper");
    keeper.AddComponent<Marker>();
    DontDestroyOnLoad(keeper);

    sm.LoadScene("Gameplay");
    world.Frames(1);
    EXPECT_EQ(sm.GetActiveScene().buildIndex(), 1);
    EXPECT_EQ(Marker::destroyed, 1) << "the start scene's object goes, the survivor stays";
    // The two left are the keeper's Marker and the one on Gameplay's Road; StartThing's is the one
    // destroyed.
    EXPECT_EQ(FindObjectsOfType<Marker>().size(), 2u);
    EXPECT_EQ(&keeper.scene(), &sm.persistentScene());
}

TEST_F(SceneManagerTest, HeldActivationStopsAtNinetyPercent) {
    SceneManager& sm = world.engine().scenes();
    auto op = sm.LoadSceneAsync(1);
    // Set before the first frame, so the load cannot activate its scene however many frames pass.
    op->allowSceneActivation = false;
    bool completed = false;
    op->OnCompleted([&](AsyncOperation&) { completed = true; });
    world.Frames(10);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_FALSE(completed);
    // The scene active before any load is not a registered one, hence index -1.
    EXPECT_EQ(sm.GetActiveScene().buildIndex(), -1);

    op->allowSceneActivation = true;
    world.Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_TRUE(completed);
    EXPECT_EQ(sm.GetActiveScene().name(), "Gameplay");
}

TEST_F(SceneManagerTest, ReloadBuildsFreshObjects) {
    SceneManager& sm = world.engine().scenes();
    sm.LoadScene(1);
    world.Frames(1);
    // A Ref and not a pointer, because the reload frees this Marker and the test then asks whether
    // it is gone.
    Ref<Marker> first(FindObjectOfType<Marker>());
    sm.LoadScene(sm.GetActiveScene().buildIndex());
    world.Frames(1);
    EXPECT_FALSE(first);
    EXPECT_NE(FindObjectOfType<Marker>(), nullptr);
}

TEST_F(SceneManagerTest, UnknownBuildIndexIsAnErrorNotACrash) {
    // Only 0 and 1 are registered, so 7 gives a null operation and one logged error. Callers must
    // check the result before using it.
    EXPECT_EQ(world.engine().scenes().LoadSceneAsync(7), nullptr);
    EXPECT_EQ(world.Errors(), 1);
}

TEST_F(SceneManagerTest, FindSkipsInactiveObjectsUnlessAsked) {
    GameObject& go = GameObject::Create("Hidden");
    go.AddComponent<Marker>();
    go.SetActive(false);
    EXPECT_EQ(FindObjectOfType<Marker>(), nullptr);
    EXPECT_NE(FindObjectOfType<Marker>(true), nullptr);
}

}  // namespace
