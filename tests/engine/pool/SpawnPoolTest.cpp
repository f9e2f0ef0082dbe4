/*
 * Checks the life of pooled instances: spawning from a template, despawning into a waiting list,
 * and reuse from there. The fixture gives a pool two templates, Coin and Gem, and a Witness inside
 * each Coin records the pool's messages and the state of the instance when they arrive. Further
 * tests cover misuse, listing order, scene loads and preloading. Several end by checking that no
 * error was logged, so normal use has to stay silent.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/SceneManager.h"
#include "engine/object/Template.h"
#include "engine/pool/PoolManager.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Counts the pool's messages and notes what the instance (its parent) looked like.
class Witness : public Component {
public:
    // The state is read inside the message, because a test looking after Spawn returns could not
    // tell whether activation and placing came before or after it.
    void OnSpawned() override {
        ++spawned;
        // The parent is used unchecked, so a Witness must sit directly below the instance's root.
        Transform& instance = *transform().parent();
        activeAtSpawn = instance.gameObject().activeSelf();
        positionAtSpawn = instance.position();
    }
    void OnDespawned() override {
        ++despawned;
        activeAtDespawn = transform().parent()->gameObject().activeSelf();
    }
    // The counters are not reset between uses, so they add up over the lives of a reused instance.
    int spawned = 0;
    int despawned = 0;
    bool activeAtSpawn = false;
    bool activeAtDespawn = false;
    Vector3 positionAtSpawn{0.0f};
};

// The witness sits on an inactive child: pool messages must reach it anyway.
Template Coin() {
    return Template("Coin", [](GameObject& root) {
        GameObject& shine = GameObject::Create("Shine", &root.transform());
        shine.AddComponent<Witness>();
        shine.SetActive(false);
    });
}
// Has no Witness. It serves as a second kind of instance, to show that templates don't share their
// waiting instances.
Template Gem() {
    return Template("Gem", [](GameObject&) {});
}

// Passing true includes inactive objects, which is needed because the Witness's object is switched
// off. The result is dereferenced unchecked, so pass Coin instances, not Gems.
Witness& WitnessOf(Transform& instance) {
    return *instance.gameObject().GetComponentInChildren<Witness>(true);
}

class SpawnPoolTest : public ::testing::Test {
protected:
    // The order of these two calls fixes the ordinals: Coin is 0 and Gem is 1.
    SpawnPoolTest() : pool(world.engine().pools().CreatePool("Pickups")) {
        pool.AddTemplate(Coin());
        pool.AddTemplate(Gem());
    }
    // Shortcut for tests that don't care about rotation. Leaving the parent null puts the instance
    // under the pool's group.
    Transform* SpawnAt(std::string_view name, const Vector3& position = Vec3::zero,
                       Transform* parent = nullptr) {
        return pool.Spawn(name, position, Quat::identity, parent);
    }
    // Must stay declared before pool: members are initialised in this order, and pool is bound to
    // an object reached through world.
    testsupport::TestWorld world;
    SpawnPool& pool;
};

TEST_F(SpawnPoolTest, DespawnedInstanceIsReusedAndEveryComponentIsTold) {
    Transform& holder = GameObject::Create("Holder").transform();
    Transform* first = pool.Spawn("Coin", {1, 2, 3}, Quat::Euler(0, 90, 0), &holder);
    ASSERT_NE(first, nullptr);
    // The reference stays in use across the despawn and the second spawn, which works because the
    // instance is switched off and kept, not freed.
    Witness& w = WitnessOf(*first);
    EXPECT_EQ(first->parent(), &holder);
    EXPECT_EQ(w.spawned, 1);
    EXPECT_TRUE(w.activeAtSpawn) << "OnSpawned comes after activation";
    EXPECT_TRUE(Vec3::Approximately(w.positionAtSpawn, {1, 2, 3})) << "and after placing";

    ASSERT_TRUE(pool.Despawn(*first));
    EXPECT_EQ(w.despawned, 1);
    EXPECT_TRUE(w.activeAtDespawn) << "OnDespawned comes before deactivation";
    EXPECT_FALSE(first->gameObject().activeSelf());
    ASSERT_NE(pool.group(), nullptr);
    // Despawning moves the instance out of the caller's holder and back under the group.
    EXPECT_EQ(first->parent(), pool.group());
    EXPECT_EQ(pool.group()->gameObject().name(), "Pickups");

    // Position, rotation and parent all differ from the first spawn, so anything left over from
    // the earlier use would show.
    Transform* again = pool.Spawn("Coin", {4, 5, 6}, Quat::Euler(0, 0, 30));
    EXPECT_EQ(again, first);
    EXPECT_EQ(w.spawned, 2);
    EXPECT_TRUE(first->gameObject().activeSelf());
    EXPECT_EQ(first->parent(), pool.group()) << "no parent given: under the group";
    EXPECT_TRUE(Vec3::Approximately(first->position(), {4, 5, 6}));
    EXPECT_TRUE(Quat::Approximately(first->rotation(), Quat::Euler(0, 0, 30)));
    EXPECT_EQ(world.Errors(), 0);
}

TEST_F(SpawnPoolTest, ReuseTakesTheLongestWaitingInstance) {
    Transform* a = SpawnAt("Coin");
    Transform* b = SpawnAt("Coin");
    Transform* gem = SpawnAt("Gem");
    pool.Despawn(*gem);
    // b goes back before a, against their spawn order, so getting b first shows that the time of
    // return decides.
    pool.Despawn(*b);
    pool.Despawn(*a);
    EXPECT_EQ(SpawnAt("Coin"), b);
    EXPECT_EQ(SpawnAt("Coin"), a);
    // Both Coins are out again, so the pool has to build a new one. The Gem that has waited
    // longest of all must not be handed out in its place.
    Transform* fresh = SpawnAt("Coin");
    EXPECT_NE(fresh, a);
    EXPECT_NE(fresh, b);
    EXPECT_EQ(SpawnAt("Gem"), gem) << "instances are reused per template";
}

TEST_F(SpawnPoolTest, SpawnsByNameOrOrdinal) {
    EXPECT_EQ(pool.TemplateNames(), (std::vector<std::string>{"Coin", "Gem"}));
    ASSERT_NE(pool.TemplateAt(1), nullptr);
    EXPECT_EQ(pool.TemplateAt(1)->name(), "Gem");

    struct Case {
        // Wrapping the calls lets the name and ordinal forms of Spawn share one table.
        std::function<Transform*()> spawn;
        std::string expectedName;
    };
    const Case cases[] = {
        {[&] { return pool.Spawn("Coin", Vec3::zero, Quat::identity); }, "Coin(Clone)"},
        {[&] { return pool.Spawn("Gem", Vec3::zero, Quat::identity); }, "Gem(Clone)"},
        {[&] { return pool.Spawn(0, Vec3::zero, Quat::identity); }, "Coin(Clone)"},
        {[&] { return pool.Spawn(1, Vec3::zero, Quat::identity); }, "Gem(Clone)"},
    };
    for (const Case& c : cases) {
        Transform* t = c.spawn();
        ASSERT_NE(t, nullptr) << c.expectedName;
        EXPECT_EQ(t->gameObject().name(), c.expectedName);
        EXPECT_TRUE(pool.IsSpawned(*t));
    }
    EXPECT_EQ(world.Errors(), 0);
}

// Each misuse must give a failing return value and log one error that names the culprit, and must
// leave both pools as they were.
TEST_F(SpawnPoolTest, MisuseIsLoggedAndHarmless) {
    SpawnPool& other = world.engine().pools().CreatePool("Other");
    // Other has a Coin template too, so its instance bears the same name as this pool's own.
    // Despawn must tell them apart by which pool made them.
    other.AddTemplate(Coin());
    Transform* foreign = other.Spawn("Coin", Vec3::zero, Quat::identity);
    Transform* returned = SpawnAt("Coin");
    pool.Despawn(*returned);
    Transform& plain = GameObject::Create("Plain").transform();

    struct Case {
        const char* what;
        std::function<bool()> safe;  // the call, judged by its return value
        const char* logged;
    };
    const Case cases[] = {
        {"unknown name", [&] { return SpawnAt("Ruby") == nullptr; }, "Ruby"},
        {"negative ordinal", [&] { return pool.Spawn(-1, Vec3::zero, Quat::identity) == nullptr; }, "-1"},
        {"ordinal past the end", [&] { return pool.Spawn(2, Vec3::zero, Quat::identity) == nullptr; }, "2"},
        {"TemplateAt past the end", [&] { return pool.TemplateAt(2) == nullptr; }, "2"},
        {"plain object", [&] { return !pool.Despawn(plain); }, "Plain"},
        {"another pool's instance", [&] { return !pool.Despawn(*foreign); }, "Coin(Clone)"},
        {"already despawned", [&] { return !pool.Despawn(*returned); }, "Coin(Clone)"},
        {"duplicate template", [&] { return !pool.AddTemplate(Coin()); }, "Coin"},
        {"preload unknown", [&] { return pool.Preload("Ruby", 3) == 0; }, "Ruby"},
    };
    for (const Case& c : cases) {
        // Clearing first makes the count of one error belong to this case alone.
        world.logs().Clear();
        EXPECT_TRUE(c.safe()) << c.what;
        EXPECT_EQ(world.Errors(), 1) << c.what;
        EXPECT_TRUE(world.logs().Contains(c.logged)) << c.what;
    }
    // The refused duplicate left two templates, and the refused despawn left the foreign instance
    // spawned in its own pool.
    EXPECT_EQ(pool.templateCount(), 2);
    EXPECT_EQ(pool.SpawnedCount(), 0);
    EXPECT_TRUE(other.IsSpawned(*foreign));
}

TEST_F(SpawnPoolTest, SpawnedKeepsSpawnOrderAndDespawnAllEmptiesIt) {
    Transform* a = SpawnAt("Coin");
    Transform* b = SpawnAt("Gem");
    Transform* c = SpawnAt("Coin");
    pool.Despawn(*b);
    Transform* d = SpawnAt("Gem");  // b again, now last
    EXPECT_EQ(d, b);
    // b lost its place when it was despawned, so it now comes after c although it was first
    // spawned before it.
    EXPECT_EQ(pool.Spawned(), (std::vector<Transform*>{a, c, b}));
    EXPECT_EQ(pool.SpawnedCount(), 3);

    pool.DespawnAll();
    EXPECT_TRUE(pool.Spawned().empty());
    // The count spans templates: two Coins and one Gem.
    EXPECT_EQ(pool.DespawnedCount(), 3);
    for (Transform* t : {a, b, c}) {
        EXPECT_FALSE(pool.IsSpawned(*t));
        EXPECT_FALSE(t->gameObject().activeSelf());
        EXPECT_EQ(t->parent(), pool.group());
    }
    // DespawnAll must send the message as a single Despawn does, and just once.
    EXPECT_EQ(WitnessOf(*a).despawned, 1);
    EXPECT_EQ(world.Errors(), 0);
}

TEST_F(SpawnPoolTest, InstanceFreedWithItsSceneIsDroppedAndTheGroupSurvives) {
    SceneManager& scenes = world.engine().scenes();
    scenes.AddBuildScene("Road", [](Scene& s) { s.CreateGameObject("Track"); });
    scenes.AddBuildScene("Menu", [](Scene&) {});
    scenes.LoadScene("Road");
    // The load is given a frame before the active scene is read. Its object 0 is then Track.
    world.Frames(1);
    Transform& track = scenes.GetActiveScene().objectAt(0).transform();

    // Three instances meet the scene load in different states: one parented into the scene, one
    // spawned under the group and one waiting.
    Transform* onTrack = SpawnAt("Coin", Vec3::zero, &track);
    Transform* loose = SpawnAt("Coin");
    Transform* waiting = SpawnAt("Gem");
    pool.Despawn(*waiting);
    // The Ref can be asked whether its target still exists. The raw onTrack pointer must not be
    // followed once the scene is gone.
    Ref<Transform> onTrackRef(onTrack);

    scenes.LoadScene("Menu");
    world.Frames(1);
    EXPECT_FALSE(onTrackRef) << "freed with the scene it was parented into";
    // Nobody despawned the lost Coin, so the pool itself has to drop it from its list.
    EXPECT_EQ(pool.Spawned(), (std::vector<Transform*>{loose}));
    EXPECT_EQ(pool.SpawnedCount(), 1);
    ASSERT_NE(pool.group(), nullptr);
    // The group lives in the persistent scene, which is why its children outlast the load.
    EXPECT_EQ(&pool.group()->gameObject().scene(), &scenes.persistentScene());
    EXPECT_EQ(SpawnAt("Gem"), waiting) << "waiting instances survive the load";
    Transform* next = SpawnAt("Coin");
    ASSERT_NE(next, nullptr);
    // These are the loose Coin, the reused Gem and the new Coin. The freed one no longer counts.
    EXPECT_EQ(pool.SpawnedCount(), 3);
    EXPECT_EQ(world.Errors(), 0);
}

TEST_F(SpawnPoolTest, PreloadFillsUpToTheCountWithoutSpawning) {
    EXPECT_EQ(pool.Preload("Coin", 3), 3);
    EXPECT_EQ(pool.DespawnedCount(), 3);
    EXPECT_EQ(pool.SpawnedCount(), 0);

    Transform* t = SpawnAt("Coin");
    EXPECT_EQ(t->parent(), pool.group());
    EXPECT_EQ(WitnessOf(*t).spawned, 1) << "a preloaded instance was never told OnSpawned before";
    EXPECT_EQ(pool.DespawnedCount(), 2) << "spawning took a preloaded instance";
    EXPECT_EQ(pool.Preload("Coin", 3), 0) << "one spawned and two waiting already make three";
    // One spawned and two waiting make three, so two more are built to reach five.
    EXPECT_EQ(pool.Preload("Coin", 5), 2);
    EXPECT_EQ(pool.Preload("Gem", 1), 1) << "counts are per template";
    // Four Coins are waiting, so five spawns use them up and build one more. With t that makes six
    // spawned.
    for (int i = 0; i < 5; ++i) SpawnAt("Coin");
    EXPECT_EQ(pool.SpawnedCount(), 6);
    // The one still waiting is the preloaded Gem.
    EXPECT_EQ(pool.DespawnedCount(), 1);
}

}  // namespace
