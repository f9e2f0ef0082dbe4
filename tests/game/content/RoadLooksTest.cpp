// What lies on the road reads at a glance: every kind of pickup and trap has a shape of its own,
// each gate names the part it grows, and the road stands apart from every sky.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/pool/PoolManager.h"
#include "engine/pool/SpawnPool.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/object/FindObjects.h"
#include "engine/render/TextMesh.h"
#include "game/content/GameplayScene.h"
#include "game/content/MonsterLook.h"
#include "game/content/RoadModels.h"
#include "game/level/environment/EnvironmentController.h"
#include "game/level/map/Map.h"
#include "game/level/spawn/GateLook.h"
#include "game/level/spawn/LevelPools.h"
#include "game/player/CharacterType.h"
#include "game/player/DNA.h"
#include "game/player/PlayerController.h"
#include "tests/support/TestWorld.h"

namespace ovorun::content {
namespace {

using engine::Vector3;

// The centre of the vertices a submesh draws.
Vector3 Centre(const engine::Mesh& mesh, int submesh) {
    Vector3 sum(0.0f);
    const auto& tris = mesh.triangles(submesh);
    for (uint32_t i : tris) sum += mesh.vertices()[i];
    return tris.empty() ? sum : sum / static_cast<float>(tris.size());
}

TEST(RoadModels, EveryPickupAndTrapHasAShapeOfItsOwn) {
    struct Named {
        const char* what;
        const BakedMesh& model;
    };
    const Named models[] = {{"coin", CoinModel()}, {"DNA", DnaModel()},       {"key", KeyModel()},
                            {"saw", SawModel()},   {"thorns", SpikesModel()}, {"hammer", SpikedBallModel()},
                            {"mine", MineModel()}};
    std::vector<Vector3> extents;
    for (const Named& m : models) {
        ASSERT_TRUE(m.model.mesh) << m.what;
        EXPECT_GT(m.model.mesh->vertexCount(), 0) << m.what;
        EXPECT_EQ(static_cast<int>(m.model.paints.size()), m.model.mesh->subMeshCount()) << m.what;
        extents.push_back(m.model.mesh->bounds().size());
    }
    // No two share one outline: the boxes they fill differ somewhere by a tenth of a unit.
    for (size_t a = 0; a < extents.size(); ++a)
        for (size_t b = a + 1; b < extents.size(); ++b)
            EXPECT_GT(glm::length(extents[a] - extents[b]), 0.1f)
                << models[a].what << " and " << models[b].what;
    // A thorn bed is sharp on top and a saw has its hub: both carry their detail paint.
    for (const BakedMesh* twoPaint : {&SawModel(), &SpikesModel(), &SpikedBallModel(), &MineModel()})
        EXPECT_NE(std::find(twoPaint->paints.begin(), twoPaint->paints.end(), kDetailPaint),
                  twoPaint->paints.end());
}

TEST(RoadModels, EachGateFigureLightsItsOwnPartFromTheFeetUp) {
    std::vector<float> litHeights;
    for (int part = 0; part < kGateParts; ++part) {
        const BakedMesh& figure = GatePartModel(part);
        ASSERT_TRUE(figure.mesh) << kGatePartLooks[static_cast<size_t>(part)].label;
        const auto lit = std::find(figure.paints.begin(), figure.paints.end(), kBodyPaint);
        ASSERT_NE(lit, figure.paints.end()) << kGatePartLooks[static_cast<size_t>(part)].label;
        litHeights.push_back(Centre(*figure.mesh, static_cast<int>(lit - figure.paints.begin())).y);
    }
    // Legs lowest, head highest; arms and body between.
    EXPECT_LT(litHeights[0], litHeights[1]);
    EXPECT_LT(litHeights[0], litHeights[2]);
    EXPECT_GT(litHeights[3], litHeights[1]);
    EXPECT_GT(litHeights[3], litHeights[2]);
    EXPECT_EQ(GatePartModel(kGateParts).mesh, nullptr);
    EXPECT_EQ(GatePartModel(-1).mesh, nullptr);
}

class RoadSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.engine().AddModule(std::make_unique<engine::PhysicsWorld>());
        engine::Input::Install(world.engine());
        BuildGameplayScene(world.engine().scenes().GetActiveScene());
        world.Frames(2);  // the controller enters PrePlay and the level is laid out
    }
    testsupport::TestWorld world;
};

TEST_F(RoadSceneTest, EachGateShowsThePartItGrowsInRoadOrder) {
    engine::SpawnPool* doors = engine::Engine::Current().pools().GetPool(LevelPools::Doors);
    ASSERT_NE(doors, nullptr);
    std::vector<engine::Transform*> gates = doors->Spawned();
    ASSERT_EQ(gates.size(), static_cast<size_t>(kGateParts));
    // Along the straight road, before the turn: nearer gates first.
    std::sort(gates.begin(), gates.end(), [](auto* a, auto* b) { return a->position().z < b->position().z; });
    for (int part = 0; part < kGateParts; ++part) {
        const GateLook* look = gates[static_cast<size_t>(part)]->gameObject().GetComponent<GateLook>();
        ASSERT_NE(look, nullptr);
        EXPECT_EQ(look->shownPart(), part);
        int shown = 0;
        for (const engine::Ref<engine::GameObject>& sign : look->partSigns)
            if (sign && sign->activeSelf()) {
                ++shown;
                const auto* label = sign->GetComponentInChildren<engine::TextMesh>();
                ASSERT_NE(label, nullptr);
                EXPECT_EQ(label->text(), kGatePartLooks[static_cast<size_t>(part)].label);
            }
        EXPECT_EQ(shown, 1) << "gate " << part;
    }
}

// Every gate's frame and its sign's part wear the colour of the kind the runner would grow, and
// change with the pieces it picks up; without a kind they are plain, unlike any kind.
TEST_F(RoadSceneTest, EveryGateWearsTheColourOfTheKindTheRunnerWouldGrow) {
    engine::SpawnPool* doors = engine::Engine::Current().pools().GetPool(LevelPools::Doors);
    ASSERT_NE(doors, nullptr);
    auto* runner = engine::FindObjectOfType<PlayerController>();
    ASSERT_NE(runner, nullptr);
    const auto colours = [&] {
        std::vector<engine::Color> seen;  // each gate's post, then its shown sign's part
        for (engine::Transform* gate : doors->Spawned()) {
            const auto* post = gate->Find("Post")->gameObject().GetComponentInChildren<engine::MeshRenderer>();
            seen.push_back(post->sharedMaterial()->color());
            const auto* figure = gate->gameObject().GetComponentInChildren<engine::MeshRenderer>();
            for (const engine::Ref<engine::GameObject>& sign : gate->gameObject().GetComponent<GateLook>()->partSigns)
                if (sign && sign->activeSelf()) figure = sign->GetComponentInChildren<engine::MeshRenderer>();
            for (const auto& paint : figure->sharedMaterials())
                if (paint->color() != engine::Color::FromBytes(235, 240, 250)) seen.push_back(paint->color());
        }
        return seen;
    };
    const size_t gates = doors->Spawned().size();
    ASSERT_EQ(gates, static_cast<size_t>(kGateParts));
    engine::GameObject& pieces = engine::GameObject::Create("Picked up");
    for (int kind : {3, 8, -1}) {
        SCOPED_TRACE(kind);
        if (kind >= 0) {
            auto& dna = engine::GameObject::Create("DNA", &pieces.transform()).AddComponent<DNA>();
            dna.type = static_cast<CharacterType>(kind);
            runner->displayDna = engine::Ref<DNA>(dna);
        } else {
            runner->displayDna.reset();
        }
        world.Frames(1);
        const std::vector<engine::Color> seen = colours();
        ASSERT_EQ(seen.size(), 2 * gates);
        for (const engine::Color& c : seen) {
            if (kind >= 0)
                EXPECT_EQ(c, KindColor(kind));
            else
                for (int k = 0; k < kCharacterKinds; ++k) EXPECT_NE(c, KindColor(k)) << "kind " << k;
        }
    }
}

// Perceived brightness, 0..1.
float Luma(const engine::Color& c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

TEST_F(RoadSceneTest, EveryRoadSkinStandsApartFromEverySky) {
    constexpr float kMinLumaGap = 0.1f;
    const Map* map = Map::Instance();
    const EnvironmentController* env = EnvironmentController::Instance();
    ASSERT_NE(map, nullptr);
    ASSERT_NE(env, nullptr);
    ASSERT_FALSE(map->roadMats.empty());
    for (const auto* skies :
         {&env->normalSkyboxs, &env->oceanSkyboxs, &env->galaxSkyboxs, &env->fireSkyboxs}) {
        ASSERT_FALSE(skies->empty());
        for (const auto& sky : *skies)
            for (const auto& road : map->roadMats)
                EXPECT_GE(std::abs(Luma(road->color()) - Luma(sky->color())), kMinLumaGap)
                    << road->name() << " under " << sky->name();
    }
}

}  // namespace
}  // namespace ovorun::content
