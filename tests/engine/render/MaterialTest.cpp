/*
 * Pins down when a renderer shares a material and when it owns a copy. Reading through
 * sharedMaterial() leaves the sharing intact, while material() and materials() swap in a clone
 * that later calls return again. The last test covers the version counter, which lets a reader
 * notice that a material was edited.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/object/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

class MaterialTest : public ::testing::Test {
protected:
    MeshRenderer& Block(const std::shared_ptr<Material>& material) {
        return GameObject::Create("Block").AddComponent<MeshRenderer>(material);
    }

    testsupport::TestWorld world;
    std::shared_ptr<Material> grass = std::make_shared<Material>("Grass");
};

TEST_F(MaterialTest, SharedEditsReachEverySharerButNotAnInstance) {
    MeshRenderer& a = Block(grass);
    MeshRenderer& b = Block(grass);
    MeshRenderer& c = Block(grass);
    // The first material() call clones grass and puts the clone in the renderer's slot, so from
    // here on sharedMaterial() returns the clone too.
    const std::shared_ptr<Material> own = c.material();
    EXPECT_NE(own, grass);
    EXPECT_EQ(own->name(), "Grass (Instance)");
    EXPECT_EQ(c.material(), own);  // cloned once
    EXPECT_EQ(c.sharedMaterial(), own);

    grass->SetColor(Color::red);
    EXPECT_EQ(a.sharedMaterial()->color(), Color::red);
    EXPECT_EQ(b.sharedMaterial()->color(), Color::red);
    EXPECT_EQ(c.material()->color(), Color::white);

    // The separation holds in the other direction as well: an edit to the clone must not reach
    // grass.
    own->SetMainTextureOffset({0.5f, 0.0f});
    EXPECT_EQ(grass->mainTextureOffset(), Vector2(0.0f));
}

TEST_F(MaterialTest, AssigningASharedMaterialDropsTheInstance) {
    MeshRenderer& r = Block(grass);
    // Holding the first clone keeps it alive, so the later comparison with the second cannot be
    // fooled by a reused address.
    const std::shared_ptr<Material> first = r.material();
    const auto sand = std::make_shared<Material>("Sand");
    r.SetSharedMaterial(sand);
    EXPECT_EQ(r.sharedMaterial(), sand);
    const std::shared_ptr<Material> second = r.material();
    EXPECT_NE(second, sand);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->name(), "Sand (Instance)");
}

TEST_F(MaterialTest, MaterialsInstancesEverySlot) {
    const auto water = std::make_shared<Material>("Water");
    MeshRenderer& r = GameObject::Create("Slide").AddComponent<MeshRenderer>();
    r.SetSharedMaterials({grass, water, nullptr});
    const auto& own = r.materials();
    ASSERT_EQ(own.size(), 3u);
    EXPECT_NE(own[0], grass);
    EXPECT_NE(own[1], water);
    ASSERT_TRUE(own[2]);  // an empty slot gets a default material to edit
    // A second call must return the same clones, not clone the clones.
    EXPECT_EQ(r.materials()[1], own[1]);
    // With no slot at all, material() still gives something to edit.
    MeshRenderer& bare = GameObject::Create("Bare").AddComponent<MeshRenderer>();
    ASSERT_TRUE(bare.material());
    // Asking for a material added the slot that was missing.
    EXPECT_EQ(bare.sharedMaterials().size(), 1u);
}

TEST_F(MaterialTest, EveryEditBumpsTheVersion) {
    Material m("Road");
    const std::function<void()> edits[] = {
        [&] { m.SetColor(Color::cyan); },
        [&] { m.SetMainTexture("road"); },
        [&] {
            m.SetMainTextureOffset({0, 0.25f});
        },
        [&] {
            m.SetMainTextureScale({2, 2});
        },
        [&] { m.SetEmission(0.5f); },
        [&] { m.SetTransparent(true); },
        [&] { m.SetShader(ShaderKind::Unlit); },
    };
    // The mark moves up after each edit, so an edit that leaves the version alone fails by itself
    // instead of hiding behind an earlier one.
    uint64_t seen = m.version();
    for (const auto& edit : edits) {
        edit();
        EXPECT_GT(m.version(), seen);
        seen = m.version();
    }
    // A negative emission is clamped to zero and gives one warning.
    m.SetEmission(-1.0f);
    EXPECT_EQ(m.emission(), 0.0f);
    EXPECT_EQ(world.logs().Count(LogLevel::Warning), 1);
}

}  // namespace
