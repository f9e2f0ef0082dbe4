// The road map (blocks, length, skins), the block row builder, the obstacle
// parts restored on reuse and the path samples' frames.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/object/Transform.h"
#include "engine/pool/SpawnPool.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/level/environment/RoadSkin.h"
#include "game/level/map/GenerateMap.h"
#include "game/level/map/ObstacleVariant.h"
#include "game/level/map/PathSample.h"
#include "tests/game/level/spawn/LevelScene.h"
#include "tests/support/TestWorld.h"

namespace leveltest {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// Walks down by child index: {1, 0, 0} is the second child, then its first child, then that one's
// first child. Each index must exist and the last object must have a MeshRenderer. It yields the
// shared material, so comparing it with a skin tests for the same object and not for equal
// content.
const std::shared_ptr<engine::Material>& Look(const GameObject& piece, std::initializer_list<int> path) {
    const Transform* at = &piece.transform();
    for (int i : path) at = &at->GetChild(i);
    return at->gameObject().GetComponent<engine::MeshRenderer>()->sharedMaterial();
}

class MapTest : public ::testing::Test {
protected:
    MapTest() { world.Frames(1); }

    // Must stay declared before the scene: members are built in this order and destroyed in
    // reverse, so the scene's objects have a world for their whole life.
    testsupport::TestWorld world;
    LevelScene scene;
};

TEST_F(MapTest, RoadsAreTheRoadTaggedChildrenInChildOrder) {
    const auto& roads = scene.map->roads;
    // An assertion that ends the test, because the loop below indexes roads by the block count.
    ASSERT_EQ(static_cast<int>(roads.size()), scene.options.blocks);
    for (int b = 0; b < scene.options.blocks; ++b) EXPECT_EQ(roads[b]->name(), "Block " + std::to_string(b));
    // Markers and modules are children too, but not road.
    EXPECT_GT(scene.map->transform().childCount(), scene.options.blocks);
}

TEST_F(MapTest, LengthIsTheDistanceBetweenTheMarkers) {
    // The markers lie a full spacing per block apart, so the length is spacing times blocks and
    // not spacing times one less.
    EXPECT_FLOAT_EQ(scene.map->mapLength, scene.options.spacing * static_cast<float>(scene.options.blocks));
}

TEST_F(MapTest, ASkinDressesBothHalvesOfEveryBlockTheModuleAndBothBridges) {
    // Going 1, 0, 2 moves both down and up the list, so a load has to replace whatever skin was
    // there before.
    for (int skin : {1, 0, 2}) {
        scene.map->LoadMap(skin);
        for (const auto& block : scene.map->roads) {
            // The two paths lead to the two halves of a block; the bridges are built alike, while
            // the module has a single renderer at {0, 0}.
            EXPECT_EQ(Look(*block, {0, 0, 0}), scene.roadSkins[skin]);
            EXPECT_EQ(Look(*block, {1, 0, 0}), scene.roadSkins[skin]);
        }
        EXPECT_EQ(Look(*scene.map->module, {0, 0}), scene.moduleSkins[skin]);
        for (const GameObject* bridge : {scene.map->moduleA1.get(), scene.map->moduleA2.get()}) {
            EXPECT_EQ(Look(*bridge, {0, 0, 0}), scene.bridgeSkins[skin]);
            EXPECT_EQ(Look(*bridge, {1, 0, 0}), scene.bridgeSkins[skin]);
        }
        EXPECT_EQ(scene.map->_mainMat, scene.roadSkins[skin]);
    }
    EXPECT_EQ(world.Errors(), 0);
}

TEST_F(MapTest, ASkinTheListsLackChangesNothing) {
    // These lambdas capture nothing, which is what lets them convert to the plain function pointer
    // in Case.
    const auto emptyLists = [](ovorun::Map& map) { map.roadMats.clear(); };
    const auto shortBridges = [](ovorun::Map& map) { map.bridgeMats.resize(1); };
    struct Case {
        const char* name;
        int skin;
        void (*prepare)(ovorun::Map&);
    };
    // The lists hold three skins, so 3 is the first index past the end. Cutting the bridge list to
    // one entry leaves skin 1 present for road and module but not for the bridges, and then the
    // road must not change either.
    const Case cases[] = {{"empty road list", 0, emptyLists},
                          {"past the end", 3, nullptr},
                          {"negative", -1, nullptr},
                          {"missing bridge skin", 1, shortBridges}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The lists are refilled for each case because a prepare step may have shortened them.
        // Skin 0 is then loaded from full lists, to give a known look to compare with.
        scene.map->roadMats = scene.roadSkins;
        scene.map->moduleMats = scene.moduleSkins;
        scene.map->bridgeMats = scene.bridgeSkins;
        scene.map->LoadMap(0);
        if (c.prepare) c.prepare(*scene.map);
        // Taken after the preparation, so the difference covers the refused load alone, which must
        // warn exactly once.
        const int warnings = world.logs().Count(engine::LogLevel::Warning);

        scene.map->LoadMap(c.skin);

        EXPECT_EQ(Look(*scene.map->roads.front(), {0, 0, 0}), scene.roadSkins[0]);
        EXPECT_EQ(Look(*scene.map->moduleA2, {1, 0, 0}), scene.bridgeSkins[0]);
        EXPECT_EQ(world.logs().Count(engine::LogLevel::Warning), warnings + 1);
    }
}

TEST_F(MapTest, TheEnvironmentFindsTheSkinsAsAService) {
    ovorun::RoadSkin* skins = world.engine().Service<ovorun::RoadSkin>();
    ASSERT_EQ(skins, static_cast<ovorun::RoadSkin*>(scene.map));
    EXPECT_EQ(skins->SkinCount(), 3);
    // The map must withdraw its service when it goes. Otherwise a later lookup would return a
    // pointer to a destroyed object instead of null.
    engine::Destroy(scene.map->gameObject());
    world.Frames(1);
    EXPECT_EQ(world.engine().Service<ovorun::RoadSkin>(), nullptr);
}

TEST(MapGenerateTest, LaysNumberedBlocksToTheWorldRightKeepingTheBlocksRotation) {
    testsupport::TestWorld world;
    const engine::Quaternion turned = engine::Quat::Euler(0.0f, 90.0f, 0.0f);
    GameObject& marker = GameObject::Create("Start");
    marker.transform().SetPosition({5.0f, 1.0f, -2.0f});
    GameObject& generator = GameObject::Create("Generator");
    generator.transform().SetPosition({0.0f, 0.0f, 40.0f});  // the blocks go by the marker, not the generator
    auto& generate = generator.AddComponent<ovorun::GenerateMap>();
    // The block is turned by 90 degrees, so its own right differs from the world's. Blocks laid
    // along their own right would miss the expected positions.
    generate.roadBlock = engine::Template("Road Block", [turned](GameObject& root) {
        root.SetTag("Road");
        root.transform().SetRotation(turned);
    });
    generate.startPos = marker;
    generate.numberOfBlock = 4;
    world.Frames(1);

    ASSERT_EQ(generator.transform().childCount(), 4);
    for (int i = 0; i < 4; ++i) {
        const Transform& block = generator.transform().GetChild(i);
        EXPECT_EQ(block.gameObject().name(), "Block " + std::to_string(i + 1));
        // Steps of 30 along world x from the marker's 5: the blocks stand at 5, 35, 65 and 95,
        // with the marker's y and z.
        EXPECT_TRUE(engine::Vec3::Approximately(block.position(),
                                                Vector3(5.0f + 30.0f * static_cast<float>(i), 1.0f, -2.0f)));
        EXPECT_TRUE(engine::Quat::Approximately(block.rotation(), turned));
    }
}

TEST(MapObstacleVariantTest, ASpawnedAgainObstacleHasEveryPartBackInPlace) {
    testsupport::TestWorld world;
    engine::SpawnPool pool("Tier 2");
    pool.AddTemplate(engine::Template("Crate Stack", [](GameObject& root) {
        for (int i = 0; i < 3; ++i)
            GameObject::Create("Crate", &root.transform())
                .transform()
                .SetLocalPosition({0.0f, static_cast<float>(i), 0.0f});
        // Added after the crates, so they already stand at heights 0, 1 and 2 when the component
        // arrives.
        root.AddComponent<ovorun::ObstacleVariant>();
    }));
    Transform* stack = pool.Spawn("Crate Stack", Vector3(0.0f), engine::Quat::identity);
    ASSERT_NE(stack, nullptr);
    // A run knocks the crates about and breaks one.
    stack->GetChild(0).SetLocalPosition({4.0f, -1.0f, 2.0f});
    // The two kinds of damage need separate repair: a moved part needs its position back, a hidden
    // one has to be made active again.
    stack->GetChild(2).gameObject().SetActive(false);
    pool.Despawn(*stack);

    Transform* again = pool.Spawn("Crate Stack", Vector3(10.0f, 0.0f, 0.0f), engine::Quat::identity);
    // The pool must hand back the same object. A newly built stack would pass the checks below
    // without anything having been restored.
    ASSERT_EQ(again, stack);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(again->GetChild(i).gameObject().activeSelf());
        EXPECT_TRUE(engine::Vec3::Approximately(again->GetChild(i).localPosition(),
                                                Vector3(0.0f, static_cast<float>(i), 0.0f)));
    }
}

struct FrameCase {
    const char* name;
    Vector3 up, forward;
    Vector3 wantForward, wantUp, wantRight;
};

TEST(MapPathSampleTest, FramesFollowUpAndForwardWithFallbacksWhenTheyCoincide) {
    using namespace engine::Vec3;
    const Vector3 tilted = Normalized(Vector3(0.0f, 1.0f, 1.0f));
    // When up and forward coincide they span no plane, so another up is needed. For a sideways
    // forward that is world up; for a forward that is itself world up, it is back. The expected
    // right is up cross forward, for example up cross right = back in the "turned" row.
    const FrameCase cases[] = {
        {"level", up, forward, forward, up, right},
        {"turned", up, right, right, up, back},
        {"tilted up", tilted, forward, forward, tilted, right},
        {"both world up", up, up, up, back, right},
        {"both sideways", right, right, right, up, back},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        ovorun::PathSample sample;
        sample.up = c.up;
        sample.forward = c.forward;
        const engine::Quaternion r = sample.rotation();
        EXPECT_TRUE(Approximately(r * forward, c.wantForward));
        // A rotation's up is perpendicular to its forward, so the wanted up is first flattened
        // against forward. In the "tilted up" row (0, 0.71, 0.71) loses its z and becomes (0, 1,
        // 0) after normalising.
        EXPECT_TRUE(Approximately(Normalized(ProjectOnPlane(c.wantUp, c.wantForward)), r * up));
        EXPECT_TRUE(Approximately(sample.right(), c.wantRight));
    }
    const ovorun::PathSample plain;
    EXPECT_EQ(plain.position, zero);
    EXPECT_EQ(plain.size, 1.0f);
    EXPECT_EQ(plain.percent, 0.0);
}

}  // namespace
}  // namespace leveltest
