/*
 * Builds the same level twice in one world and checks that the second set of components carries
 * nothing over from the first, even where it occupies the same memory. A further test checks the
 * address of a component with a large alignment.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/ObjectMemory.h"
#include "engine/object/Ref.h"
#include "engine/object/Scene.h"
#include "engine/object/SceneManager.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Per-level state that a fresh object starts without.
class Crate : public Component {
public:
    int hits = 0;
    bool woken = false;
    void Awake() override { woken = true; }
};

struct alignas(64) WideState : Component {
    float lanes[16] = {};
};

void BuildLevel(Scene& scene) {
    // 20 blocks with 5 crates each give the 100 crates the test counts on.
    for (int row = 0; row < 20; ++row) {
        GameObject& block = scene.CreateGameObject("Block");
        for (int i = 0; i < 5; ++i) GameObject::Create("Crate", &block.transform()).AddComponent<Crate>();
    }
}

std::vector<Crate*> Crates(Scene& scene) {
    std::vector<Crate*> crates;
    // The scene's index has to reach child objects too, since the crates sit under blocks. The
    // blocks have no Crate and are skipped.
    for (int i = 0; i < scene.objectCount(); ++i)
        if (Crate* c = scene.objectAt(i).GetComponent<Crate>()) crates.push_back(c);
    return crates;
}

// The reload frees the old level's objects and builds the new one, from the same blocks where
// they are recycled: still every old handle stops resolving and every new crate starts fresh.
TEST(ObjectMemory, AReloadedLevelStartsFreshFromTheOldLevelsBlocks) {
    testsupport::TestWorld world;
    SceneManager& scenes = world.engine().scenes();
    const int level = scenes.AddBuildScene("Level", BuildLevel);
    scenes.LoadScene(level);
    world.Frames(1);
    std::vector<Ref<Crate>> old;
    // Kept as bare addresses because the crates are freed by the reload; they are compared later
    // but not dereferenced.
    std::set<const void*> oldBlocks;
    for (Crate* c : Crates(scenes.GetActiveScene())) {
        // A value other than the default, so state left in a reused block would show up as 3.
        c->hits = 3;
        old.emplace_back(c);
        oldBlocks.insert(c);
    }
    ASSERT_EQ(old.size(), 100u);

    scenes.LoadScene(level);
    world.Frames(1);
    for (const Ref<Crate>& r : old) EXPECT_FALSE(r) << "a handle into the old level resolves";
    const std::vector<Crate*> fresh = Crates(scenes.GetActiveScene());
    ASSERT_EQ(fresh.size(), 100u);
    int reused = 0;
    for (const Crate* c : fresh) {
        EXPECT_EQ(c->hits, 0);
        EXPECT_TRUE(c->woken);
        EXPECT_EQ(c->transform().parent()->childCount(), 5);
        reused += oldBlocks.count(c) ? 1 : 0;
    }
    // Address reuse is demanded only when the allocator says it recycles; the freshness checks
    // above hold either way.
    if (ObjectMemory::Recycles()) {
        EXPECT_GT(reused, 0) << "the new level took none of the old level's blocks";
    }
}

TEST(ObjectMemory, AnOverAlignedComponentGetsItsAlignment) {
    testsupport::TestWorld world;
    // One object could land on a multiple of 64 by luck; eight in a row hardly would.
    for (int i = 0; i < 8; ++i) {
        WideState& wide = GameObject::Create("Wide").AddComponent<WideState>();
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(&wide) % alignof(WideState), 0u);
    }
}

}  // namespace
