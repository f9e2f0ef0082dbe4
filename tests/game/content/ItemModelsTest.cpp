/*
 * Builds the model of each item in the catalogue and checks its meshes, materials, size, name and
 * picture key, then the parts that make wings flap and pets hop. Models are instantiated from
 * their recipes in a test world, and names and keys are gathered in sets so that a repeated one
 * shows up. Motion is compared between fresh worlds run for a known number of frames, or read from
 * a pose at a given time. The last test counts picture requests in a world that draws nothing.
 */
#include "game/content/ItemModels.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Pictures.h"
#include "engine/render/RenderModule.h"
#include "game/meta/ItemCatalog.h"
#include "game/meta/PetStep.h"
#include "game/meta/WingFlap.h"
#include "tests/support/TestWorld.h"

namespace ovorun {
namespace {

using engine::GameObject;

TEST(ItemModels, EveryItemHasADrawnModelANameAndAPictureKeyOfItsOwn) {
    testsupport::TestWorld world;
    // Lives outside the loop over types, so picture keys must differ across the whole catalogue.
    // The set of names is made anew for each type, so a hat and a pet may share a name.
    std::set<std::string> keys;
    for (ItemType type : ItemCatalog::kTypes) {
        std::set<std::string_view> names;
        for (int n = 0; n < ItemCatalog::Count(type); ++n) {
            SCOPED_TRACE(std::string(ItemCatalog::Name(type)) + " " + std::to_string(n));
            const engine::Template recipe = content::ItemModel(type, n);
            // Stops here on an empty recipe, as the lines below instantiate it and read the
            // result.
            ASSERT_TRUE(recipe);
            GameObject& model = engine::Instantiate(recipe);
            const auto renderers = model.GetComponentsInChildren<engine::MeshRenderer>();
            ASSERT_FALSE(renderers.empty());
            int triangles = 0;
            for (engine::MeshRenderer* r : renderers) {
                // Each renderer must have a mesh filter on the same object, as the filter is
                // dereferenced unchecked.
                const auto& mesh = r->gameObject().GetComponent<engine::MeshFilter>()->sharedMesh();
                ASSERT_TRUE(mesh);
                // One material per submesh: nothing falls back to the backend's default.
                EXPECT_EQ(static_cast<int>(r->sharedMaterials().size()), mesh->subMeshCount());
                for (const auto& m : r->sharedMaterials()) EXPECT_TRUE(m);
                // Three indices make one triangle. The sum over all renderers must exceed 50,
                // which rules out a model that is only a box or two.
                triangles += mesh->indexCount() / 3;
                // Within reach of the attach point: a model is about a head or two across.
                EXPECT_LT(glm::length(mesh->bounds().center + r->transform().localPosition()), 0.6f);
                EXPECT_LT(glm::length(mesh->bounds().extents), 0.9f);
            }
            EXPECT_GT(triangles, 50);
            // A few draw calls, whatever the number of parts.
            size_t submeshes = 0;
            for (engine::MeshRenderer* r : renderers) submeshes += r->sharedMaterials().size();
            // Each material stands for one submesh and so for one draw. Wings are allowed 12,
            // other types 8.
            EXPECT_LE(submeshes, type == ItemType::Wing ? 12u : 8u);
            EXPECT_EQ(model.GetComponent<WingFlap>() != nullptr, type == ItemType::Wing);
            EXPECT_EQ(model.GetComponent<PetStep>() != nullptr, type == ItemType::Pet);
            EXPECT_FALSE(content::ItemDisplayName(type, n).empty());
            // Inserting reports false when the value is already in the set, which is how a
            // duplicate fails the test.
            EXPECT_TRUE(names.insert(content::ItemDisplayName(type, n)).second);
            EXPECT_TRUE(keys.insert(content::ItemPictureKey(type, n)).second);
            engine::Destroy(model);
        }
    }
    EXPECT_EQ(world.Errors(), 0);
}

TEST(ItemModels, UnknownNumbersAreRefusedWithAnError) {
    struct Case {
        ItemType type;
        int number;
    };
    // Numbers just outside the range on either side, and a type that is none of the catalogue's.
    // Hat 10 is refused because numbers start at 0 and the last hat is 9.
    const Case cases[] = {{ItemType::Hat, -1}, {ItemType::Hat, 10}, {ItemType::Wing, 10},
                          {ItemType::Pet, 14}, {static_cast<ItemType>(7), 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " " + std::to_string(c.number));
        // A new world for each case, so the error count starts from zero and belongs to this case
        // alone.
        testsupport::TestWorld world;
        EXPECT_FALSE(content::ItemModel(c.type, c.number));
        EXPECT_TRUE(content::ItemDisplayName(c.type, c.number).empty());
        EXPECT_TRUE(content::ItemPictureKey(c.type, c.number).empty());
        EXPECT_EQ(world.Errors(), 2);  // the model and the name each say so
    }
}

// The wing pivots' rotations after `frames` frames of a fresh world.
std::vector<engine::Quaternion> FlapAfter(int frames) {
    testsupport::TestWorld world;
    GameObject& wings = engine::Instantiate(content::ItemModel(ItemType::Wing, 3));
    world.Frames(frames);
    const WingFlap& flap = *wings.GetComponent<WingFlap>();
    // Returns copies, left wing first, because the wings go away with the world at the end of this
    // function.
    return {flap.leftWing->localRotation(), flap.rightWing->localRotation()};
}

TEST(ItemModels, WingsFlapTheSameWayEveryTimeAndMirrorEachOther) {
    // Equal frame counts must give exactly equal rotations, so the comparisons below have no
    // tolerance. Any randomness or real clock time in the flap would break them.
    const auto once = FlapAfter(20), again = FlapAfter(20), later = FlapAfter(35);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(once[static_cast<size_t>(i)].x, again[static_cast<size_t>(i)].x);
        EXPECT_EQ(once[static_cast<size_t>(i)].y, again[static_cast<size_t>(i)].y);
        EXPECT_EQ(once[static_cast<size_t>(i)].z, again[static_cast<size_t>(i)].z);
        EXPECT_EQ(once[static_cast<size_t>(i)].w, again[static_cast<size_t>(i)].w);
    }
    // Two equal unit quaternions have a dot product of 1, so a clear distance from 1 means that
    // the wing has turned between frames 20 and 35.
    EXPECT_GT(std::abs(glm::dot(once[0], later[0]) - 1.0f), 1e-4f);  // it does move
    // Mirror images through the creature's middle: a wing point at (x, y, z) on
    // the left lands where its mirror (-x, y, z) lands on the right.
    const engine::Vector3 tip(-0.5f, 0.2f, 0.05f);
    const engine::Vector3 left = once[0] * tip, right = once[1] * engine::Vector3(-tip.x, tip.y, tip.z);
    EXPECT_NEAR(left.x, -right.x, 1e-5f);
    EXPECT_NEAR(left.y, right.y, 1e-5f);
    EXPECT_NEAR(left.z, right.z, 1e-5f);
}

TEST(ItemModels, PetsHopFromTheGroundAndLandSquashed) {
    PetStep step;
    const PetStep::Pose ground = step.PoseAt(0.0f);
    // One hop lasts 1 / hopsPerSecond, so half of that is its highest point. At 2 hops per second
    // this would be 0.25 s.
    const PetStep::Pose top = step.PoseAt(0.5f / step.hopsPerSecond);
    EXPECT_FLOAT_EQ(ground.position.y, 0.0f);
    EXPECT_LT(ground.scale.y, 1.0f);
    EXPECT_NEAR(top.position.y, step.hopHeight, 1e-5f);
    EXPECT_FLOAT_EQ(top.scale.y, 1.0f);
}

TEST(ItemModels, EveryItemPictureIsAskedForAtStartUpAndNoneIsDrawnHeadless) {
    testsupport::TestWorld world;
    world.engine().AddModule(std::make_unique<engine::RenderModule>(world.engine()));
    content::RequestItemPictures(world.engine());
    world.Frames(3);
    engine::Pictures& pictures = engine::Pictures::Of(world.engine());
    // 34 is 10 + 10 + 14, the first numbers refused for hats, wings and pets above. It has to
    // change when items are added.
    EXPECT_EQ(pictures.requested(), 34);
    EXPECT_EQ(pictures.drawn(), 0);
    EXPECT_EQ(world.Errors(), 0);
}

}  // namespace
}  // namespace ovorun
