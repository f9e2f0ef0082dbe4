/*
 * Builds the creature of each character kind, and the plain default one, and checks the meshes
 * that result. Build makes a rig on a root object, then a shape whose parts hang on that rig's
 * pivots, and the tests read bounds, materials and parents from it. They cover the structure of a
 * single creature, the differences between each pair of kinds, and the height at which a hat comes
 * to rest.
 */
#include "game/content/MonsterLook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/SceneBuild.h"
#include "game/player/CharacterType.h"
#include "game/player/PartAnchor.h"
#include "tests/support/TestWorld.h"

namespace ovorun {
namespace {

using engine::GameObject;

std::string KindName(int k) {
    return std::string(ToString(static_cast<CharacterType>(k)));
}

// Keeps the rig next to the shape, as the tests compare the parts with the pivots they hang from.
struct Built {
    content::MonsterRig rig;
    Shape shape;
};

Built Build(GameObject& root, const std::string& kind, int k) {
    Built b{content::MakeRig(root), {}};
    // The rig has to exist first, because the shape is built onto it. A negative k has no kind
    // material and gets plain grey instead.
    b.shape = content::MakeShape(kind, k >= 0 ? content::KindMaterial(k) : content::Colored(kind, 170, 170, 170), b.rig);
    return b;
}

const engine::Mesh& MeshOf(const engine::Ref<GameObject>& part) {
    // Dereferences without checks: the part must carry a mesh filter with a mesh.
    return *part->GetComponent<engine::MeshFilter>()->sharedMesh();
}

bool HasMaterial(const GameObject& part, const std::string& name) {
    const auto& materials = part.GetComponent<engine::MeshRenderer>()->sharedMaterials();
    // Empty material slots are skipped, so they count as not matching and are not dereferenced.
    return std::any_of(materials.begin(), materials.end(), [&](const auto& m) { return m && m->name() == name; });
}

TEST(MonsterLook, EveryKindHangsSixPartsOnTheRigWithItsColourFirstAndEyesOnTheHead) {
    testsupport::TestWorld world;
    std::vector<std::pair<std::string, int>> kinds;
    for (int k = 0; k < kCharacterKinds; ++k) kinds.emplace_back(KindName(k), k);
    // The -1 selects the grey material in Build and the grey colour expected below.
    kinds.emplace_back("Default", -1);  // the plain parts too
    for (const auto& [kind, k] : kinds) {
        SCOPED_TRACE(kind);
        GameObject& root = GameObject::Create("Creature");
        const Built b = Build(root, kind, k);
        // Pairs each part with the pivot that must be its direct parent. A left and right limb
        // swapped by mistake would fail here.
        const std::pair<const engine::Ref<GameObject>*, GameObject*> parts[] = {
            {&b.shape.leftLeg, b.rig.legL}, {&b.shape.rightLeg, b.rig.legR}, {&b.shape.leftArm, b.rig.armL},
            {&b.shape.rightArm, b.rig.armR}, {&b.shape.body, b.rig.torso}, {&b.shape.head, b.rig.head}};
        for (const auto& [part, pivot] : parts) {
            ASSERT_TRUE(*part);
            EXPECT_EQ((*part)->transform().parent(), &pivot->transform());
            const auto* renderer = (*part)->GetComponent<engine::MeshRenderer>();
            ASSERT_NE(renderer, nullptr);
            // One material per submesh, and the first is the kind's own (the rainbow boss repaints it).
            EXPECT_EQ(static_cast<int>(renderer->sharedMaterials().size()), MeshOf(*part).subMeshCount());
            EXPECT_EQ(renderer->sharedMaterial()->color(), k >= 0 ? content::KindColor(k)
                                                                   : engine::Color::FromBytes(170, 170, 170));
        }
        for (const char* eye : {"Monster Eye White", "Monster Pupil", "Monster Shine"})
            EXPECT_TRUE(HasMaterial(*b.shape.head, eye)) << eye;
        // Feet on the ground: the legs reach down to the rig's origin, no lower.
        const engine::Bounds& leg = MeshOf(b.shape.leftLeg).bounds();
        // Pivot height plus mesh centre minus half the mesh height is the lowest point of the leg.
        // With a pivot at 0.4, a centre at -0.2 and a half height of 0.2 this gives 0, the ground.
        EXPECT_NEAR(b.rig.legL->transform().localPosition().y + leg.center.y - leg.extents.y, 0.0f, 0.03f);
        engine::Destroy(root);
    }
    EXPECT_EQ(world.Errors(), 0);
}

TEST(MonsterLook, KindsDifferPairwiseInTheOutlineOfTheirHeadAndBody) {
    testsupport::TestWorld world;
    // Holds copies of the bounds and the vertex counts, so the kinds can be compared after all of
    // them are built.
    struct Outline {
        engine::Bounds head, body;
        size_t headVertices, bodyVertices;
    };
    std::vector<Outline> outlines;
    for (int k = 0; k < kCharacterKinds; ++k) {
        GameObject& root = GameObject::Create("Creature");
        const Built b = Build(root, KindName(k), k);
        outlines.push_back({MeshOf(b.shape.head).bounds(), MeshOf(b.shape.body).bounds(),
                            MeshOf(b.shape.head).vertices().size(), MeshOf(b.shape.body).vertices().size()});
    }
    // Two shapes count as different if their vertex counts differ, or if on some axis the
    // differences in half size and centre add up to more than 0.02. Half heights 0.015 apart and
    // centres 0.01 apart give 0.025, which is enough.
    const auto apart = [](const engine::Bounds& a, const engine::Bounds& b, size_t va, size_t vb) {
        const engine::Vector3 d = glm::abs(a.extents - b.extents) + glm::abs(a.center - b.center);
        return va != vb || std::max({d.x, d.y, d.z}) > 0.02f;
    };
    for (int a = 0; a < kCharacterKinds; ++a)
        for (int b = a + 1; b < kCharacterKinds; ++b) {
            SCOPED_TRACE(KindName(a) + " / " + KindName(b));
            const Outline &x = outlines[static_cast<size_t>(a)], &y = outlines[static_cast<size_t>(b)];
            EXPECT_TRUE(apart(x.head, y.head, x.headVertices, y.headVertices));
            EXPECT_TRUE(apart(x.body, y.body, x.bodyVertices, y.bodyVertices));
        }
}

TEST(MonsterLook, AHatSitsOnEveryKindsHeadNotOnItsEarsOrHorns) {
    testsupport::TestWorld world;
    // Starts at -1 to take in the default creature, which has no kind number.
    for (int k = -1; k < kCharacterKinds; ++k) {
        const std::string kind = k < 0 ? "Default" : KindName(k);
        SCOPED_TRACE(kind);
        GameObject& root = GameObject::Create("Creature");
        const Built b = Build(root, kind, k);
        // A child of the head pivot, so its local height below is measured from that pivot.
        GameObject& point = content::Child(*b.rig.head, "HatPoint");
        auto& anchor = point.AddComponent<PartAnchor>();
        anchor.parts = {b.rig.head->transform()};
        // Called directly, so the height can be read at once without running a frame.
        anchor.Place();
        // The crown of a head is about 0.3 above its pivot: a hat higher than that rides on a feature.
        const float y = point.transform().localPosition().y;
        // The lower limit catches a hat sunk into the head, the upper one a hat lifted by ears or
        // horns.
        EXPECT_GT(y, 0.24f);
        EXPECT_LT(y, 0.46f);
        engine::Destroy(root);
    }
}

}  // namespace
}  // namespace ovorun
