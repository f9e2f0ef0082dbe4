/*
 * Checks the life of a singleton component: adoption of an existing copy, creation on demand,
 * removal of extra copies, scene reloads and application quit. Audio keeps the base class's Awake,
 * which settles duplicates as they appear, while Lazy overrides it, so its copies are only looked
 * at when Instance is called. The instance is expected in the persistent scene, and the log shows
 * whether it was created or found. The state is class-wide, so the last test checks that it does
 * not leak from one engine to the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/object/FindObjects.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Scene.h"
#include "engine/object/SceneManager.h"
#include "game/core/Singleton.h"
#include "tests/support/TestWorld.h"

using namespace ovorun;
using engine::LogLevel;

namespace {

class Audio : public Singleton<Audio> {
public:
    static constexpr const char* TypeName() { return "Audio"; }
};

// Skips the creation step, as GameManager does: only Instance() adopts it.
class Lazy : public Singleton<Lazy> {
public:
    static constexpr const char* TypeName() { return "Lazy"; }
    void Awake() override {}
};

// Builds the full message for one type, so the warnings of Audio and Lazy can be counted apart.
std::string QuitWarning(const std::string& name) {
    return "[Singleton] Instance '" + name +
           "' already destroyed on application quit. Won't create again - returning null.";
}

class SingletonTest : public ::testing::Test {
protected:
    engine::Scene& Persistent() { return world.engine().scenes().persistentScene(); }
    // Counts debug records about creation: 0 means that Instance used a copy that was already
    // there.
    int Creates() { return world.logs().Count(LogLevel::Debug, "Create"); }

    testsupport::TestWorld world;
};

TEST_F(SingletonTest, ASecondCopyDestroysItsObjectAndTheFirstStaysTheInstance) {
    Audio& first = engine::GameObject::Create("First").AddComponent<Audio>();
    engine::GameObject& second = engine::GameObject::Create("Second");
    second.AddComponent<Audio>();
    engine::Ref<engine::GameObject> secondRef(second);
    // Gives the destruction of the second object a frame to take effect before the Ref is tested.
    world.Frames(1);

    EXPECT_FALSE(secondRef);
    EXPECT_EQ(Audio::Instance(), &first);
    EXPECT_EQ(&first.gameObject().scene(), &Persistent());
    EXPECT_EQ(Creates(), 0);
    EXPECT_EQ(world.Errors(), 0);
}

TEST_F(SingletonTest, InstanceOfATypeNoSceneHoldsCreatesOneSurvivingObject) {
    // HasInstance only looks. If it created the object itself, this would already be true.
    EXPECT_FALSE(Audio::HasInstance());
    Audio* audio = Audio::Instance();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(Audio::Instance(), audio);
    EXPECT_TRUE(Audio::HasInstance());
    EXPECT_EQ(audio->gameObject().name(), "(singleton) Audio");
    EXPECT_EQ(&audio->gameObject().scene(), &Persistent());
    EXPECT_EQ(Creates(), 1);
}

TEST_F(SingletonTest, AfterQuitInstanceIsNullAndWarnsEveryTime) {
    ASSERT_NE(Audio::Instance(), nullptr);
    world.engine().Quit();

    EXPECT_EQ(Audio::Instance(), nullptr);
    EXPECT_EQ(Audio::Instance(), nullptr);
    // Asking HasInstance adds no warning, so the count below stays at 2, one for each call of
    // Instance.
    EXPECT_FALSE(Audio::HasInstance());
    EXPECT_EQ(world.logs().Count(LogLevel::Warning, QuitWarning("Audio")), 2);

    EXPECT_EQ(Lazy::Instance(), nullptr)
        << "a type that never had an instance is not created during teardown";
    EXPECT_EQ(world.logs().Count(LogLevel::Warning, QuitWarning("Lazy")), 1);
    // The single creation is the one before the quit; the calls after it added none.
    EXPECT_EQ(Creates(), 1);
}

TEST_F(SingletonTest, AReloadedSceneKeepsTheInstanceAndDestroysItsCopy) {
    engine::SceneManager& sm = world.engine().scenes();
    sm.AddBuildScene("Level", [](engine::Scene& s) { s.CreateGameObject("Audio").AddComponent<Audio>(); });
    sm.LoadScene(0);
    world.Frames(1);
    Audio* first = Audio::Instance();
    ASSERT_NE(first, nullptr);

    // The first instance lives in the persistent scene and survives the reload. The scene's new
    // copy finds it there and destroys its own object, so the active scene ends up empty.
    sm.LoadScene(0);
    world.Frames(1);
    EXPECT_EQ(Audio::Instance(), first);
    EXPECT_EQ(engine::FindObjectsOfType<Audio>().size(), 1u);
    EXPECT_EQ(sm.GetActiveScene().objectCount(), 0) << "the reloaded copy's object is gone";
    EXPECT_EQ(&first->gameObject().scene(), &Persistent());
    EXPECT_EQ(Creates(), 0);
}

TEST_F(SingletonTest, ScenesHoldingTwoCopiesLogAnErrorOnceAndTheFirstIsUsed) {
    Lazy& first = engine::GameObject::Create("First").AddComponent<Lazy>();
    engine::GameObject::Create("Second").AddComponent<Lazy>();

    EXPECT_EQ(Lazy::Instance(), &first);
    // Both copies are still alive because Lazy's Awake does nothing. The first call finds them and
    // logs the error; the second returns the remembered instance without searching again, so the
    // count stays at 1.
    EXPECT_EQ(Lazy::Instance(), &first);
    EXPECT_EQ(
        world.logs().Count(LogLevel::Error,
                           "[Singleton] Something went really wrong  - there should never be more than 1 "
                           "singleton! Reopening the scene might fix it."),
        1);
    EXPECT_EQ(&first.gameObject().scene(), &Persistent());
}

TEST_F(SingletonTest, ANewEngineStartsTheClassWideStateAfresh) {
    {
        // Created while the fixture's engine already exists. It is the current engine until this
        // block ends, and then Instance works on the fixture's engine again.
        testsupport::TestWorld earlier;
        ASSERT_NE(Audio::Instance(), nullptr);
        earlier.engine().Quit();
        ASSERT_EQ(Audio::Instance(), nullptr);
    }
    Audio* now = Audio::Instance();
    ASSERT_NE(now, nullptr) << "the quit of an earlier engine does not carry over";
    EXPECT_EQ(&now->gameObject().scene(), &Persistent());
    // The fixture's log was already capturing while the earlier engine ran, so the warning from
    // its quit is counted here.
    EXPECT_EQ(world.logs().Count(LogLevel::Warning), 1) << "only the earlier engine's warning";
}

}  // namespace
