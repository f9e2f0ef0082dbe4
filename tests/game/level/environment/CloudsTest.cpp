/*
 * Builds cloud layers from small cell patterns and checks the meshes, tiles and motion that
 * result. Build sets the style, pattern and material and runs one frame, after which the tiles can
 * be read from the clouds map. Face counts work for the block style, where four vertices make a
 * face; the puff style is judged by heights, colours and triangle direction instead. Patterns
 * repeat at their edges, which affects both the faces between neighbours and the keys of the
 * tiles.
 */
#include "game/level/environment/Clouds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/Layers.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "tests/game/level/environment/EnvironmentFixture.h"

using namespace ovorun;
using engine::Vector3;
using environmenttest::Cells;
using environmenttest::EnvironmentTest;

namespace {

class CloudsTest : public EnvironmentTest {
protected:
    // The fields must be filled in before the frame runs, because the layer is built from them
    // during that frame. The start position matters too, as the layer is raised from it.
    Clouds& Build(std::shared_ptr<CloudPattern> pattern, const Vector3& start = {0, 10, 0},
                  CloudStyle style = CloudStyle::Fancy) {
        engine::GameObject& go = engine::GameObject::Create("Clouds");
        go.transform().SetPosition(start);
        Clouds& clouds = go.AddComponent<Clouds>();
        clouds.cloudStyle = style;
        clouds.cloudPattern = std::move(pattern);
        clouds.cloudMaterial = material;
        world.Frames(1);
        return clouds;
    }
    static const engine::Mesh& MeshOf(const engine::GameObject& tile) {
        return *tile.GetComponent<engine::MeshFilter>()->sharedMesh();
    }
    // Holds for block meshes, whose faces do not share vertices.
    static int Faces(const engine::Mesh& mesh) { return mesh.vertexCount() / 4; }

    std::shared_ptr<engine::Material> material = std::make_shared<engine::Material>("Cloud");
};

struct FaceCase {
    std::string name;
    std::vector<std::pair<int, int>> cells;
    int faces;
};
// GoogleTest finds this through the namespace of FaceCase and prints the name in failures instead
// of the raw bytes.
void PrintTo(const FaceCase& c, std::ostream* os) {
    *os << c.name;
}

class CloudsFaceTest : public CloudsTest, public ::testing::WithParamInterface<FaceCase> {};

// Top and bottom always show; a side shows only toward a clear cell, and the pattern repeats
// beyond its edges, so x = 0 and x = 15 are neighbours.
TEST_P(CloudsFaceTest, EmitsOnlyFacesBetweenCloudAndClear) {
    const FaceCase& c = GetParam();
    Clouds& clouds = Build(Cells(16, c.cells));
    // A 16-cell pattern fits one tile, and the assert protects the begin() access below.
    ASSERT_EQ(clouds.clouds.size(), 1u);
    const engine::Mesh& mesh = MeshOf(*clouds.clouds.begin()->second);
    EXPECT_EQ(Faces(mesh), c.faces);
    EXPECT_EQ(mesh.vertexCount(), c.faces * 4);
    EXPECT_EQ(mesh.normals().size(), static_cast<size_t>(c.faces * 4));
    // Two triangles make a face, so it takes six indices but four vertices.
    EXPECT_EQ(mesh.triangles().size(), static_cast<size_t>(c.faces * 6));
}

std::vector<std::pair<int, int>> AllCells(int w) {
    std::vector<std::pair<int, int>> all;
    for (int x = 0; x < w; ++x)
        for (int z = 0; z < w; ++z) all.emplace_back(x, z);
    return all;
}

// A lone cell has 6 faces and each touching pair hides 2. Two neighbours give 12 - 2 = 10, the
// plus gives 30 - 8 = 22, and cells that meet at a corner hide none. In the full pattern 256 cells
// keep just top and bottom, 512 faces.
INSTANTIATE_TEST_SUITE_P(Clouds, CloudsFaceTest,
                         ::testing::Values(FaceCase{"Clear", {}, 0}, FaceCase{"OneCell", {{5, 5}}, 6},
                                           FaceCase{"TwoSideBySide", {{5, 5}, {6, 5}}, 10},
                                           FaceCase{"Plus", {{5, 5}, {4, 5}, {6, 5}, {5, 4}, {5, 6}}, 22},
                                           FaceCase{"DiagonalNeighboursShareNoSide", {{5, 5}, {6, 6}}, 12},
                                           FaceCase{"WrapAcrossXEdge", {{0, 5}, {15, 5}}, 10},
                                           FaceCase{"WrapAcrossZEdge", {{7, 0}, {7, 15}}, 10},
                                           FaceCase{"OppositeCornersAreNoNeighbours", {{0, 0}, {15, 15}}, 12},
                                           FaceCase{"FullPatternHasNoSides", AllCells(16), 512}),
                         [](const ::testing::TestParamInfo<FaceCase>& info) { return info.param.name; });

TEST_F(CloudsTest, ACellIsAUnitColumnScaledByTheDepth) {
    Clouds& clouds = Build(Cells(16, {{3, 9}}));
    const engine::Mesh& mesh = MeshOf(*clouds.clouds.begin()->second);
    // Cell (3, 9) fills x 3 to 4 and z 9 to 10, so a cell's indices are its lower corner. Its
    // height runs from 0 to 4 in mesh units, before the layer's own scale.
    EXPECT_TRUE(engine::Vec3::Approximately(mesh.bounds().min(), {3, 0, 9}));
    EXPECT_TRUE(engine::Vec3::Approximately(mesh.bounds().max(), {4, 4, 10}));
    // Each face's triangles turn toward its normal (clockwise from the front).
    const auto& v = mesh.vertices();
    const auto& tris = mesh.triangles();
    for (size_t t = 0; t < tris.size(); t += 3) {
        const Vector3 facing = engine::Vec3::Cross(v[tris[t + 1]] - v[tris[t]], v[tris[t + 2]] - v[tris[t]]);
        EXPECT_GT(engine::Vec3::Dot(facing, mesh.normals()[tris[t]]), 0.0f) << "triangle " << t / 3;
    }
}

TEST_F(CloudsTest, SplitsThePatternIntoSixteenCellTiles) {
    // One cell in the tile that starts at x = 16, z = 0.
    Clouds& clouds = Build(Cells(32, {{20, 3}}), {0, 10, 0});
    EXPECT_EQ(clouds.cloudTexWidth, 32);
    EXPECT_EQ(clouds.cloudTileSize, 16);

    // Placed while the layer stood at (800, 80, 800): tile x = 800 - 16 + tx; keyed by it wrapped into
    // the pattern.
    const std::set<std::string> expectedNames{"Cloud 784, 784", "Cloud 784, 800", "Cloud 800, 784",
                                              "Cloud 800, 800"};
    std::set<std::string> names;
    std::set<std::pair<int, int>> keys;
    int layer = engine::Layers::NameToLayer("Cloud");
    ASSERT_GE(layer, 8);
    for (const auto& [key, ref] : clouds.clouds) {
        ASSERT_TRUE(ref);
        engine::GameObject& tile = *ref;
        keys.insert(key);
        names.insert(tile.name());
        // Being children of the layer, the tiles follow its scale and rotation.
        EXPECT_EQ(tile.transform().parent(), &clouds.transform());
        EXPECT_EQ(tile.layer(), layer);
        auto* renderer = tile.GetComponent<engine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->shadowCastingMode, engine::ShadowCastingMode::Off);
        EXPECT_FALSE(renderer->receiveShadows);
        EXPECT_EQ(renderer->sharedMaterial(), material);
    }
    EXPECT_EQ(names, expectedNames);
    // Names hold the placed position and keys the same position modulo 32: 800 gives 0 and 784
    // gives 16.
    EXPECT_EQ(keys, (std::set<std::pair<int, int>>{{0, 0}, {0, 16}, {16, 0}, {16, 16}}));

    // Pattern tile (16, 0) is placed at x = 800 - 16 + 16 = 800 and z = 784, so its key has the
    // two values swapped from its place in the pattern.
    const engine::GameObject& withCell = *clouds.clouds.at({0, 16});  // x 800 wraps to 0, z 784 to 16
    EXPECT_EQ(withCell.name(), "Cloud 800, 784");
    EXPECT_EQ(Faces(MeshOf(withCell)), 6);
    // Mesh coordinates count from the tile's own corner: 20 - 16 = 4 in x, and 3 in z.
    EXPECT_TRUE(engine::Vec3::Approximately(MeshOf(withCell).bounds().min(), {4, 0, 3}));
    EXPECT_TRUE(engine::Vec3::Approximately(withCell.transform().localPosition(), {0, 0, -16}));
    // The three tiles without cloud still exist, with empty meshes.
    for (const auto& [key, ref] : clouds.clouds)
        if (ref.get() != &withCell) {
            EXPECT_EQ(Faces(MeshOf(*ref)), 0) << ref->name();
        }
}

// In the puff style a cloud is a cluster of rounded puffs on one flat base, small at its rim and
// tallest at its heart, white on top and bluish grey below, every triangle facing out.
TEST_F(CloudsTest, PuffsRiseFromAFlatBaseTallestAtTheHeartAndWhiteOnTop) {
    // A block of 7 by 7 cells covering 3 to 10 on both axes, with its centre at 6.5.
    std::vector<std::pair<int, int>> square;
    for (int x = 3; x < 10; ++x)
        for (int z = 3; z < 10; ++z) square.emplace_back(x, z);
    Clouds& clouds = Build(Cells(16, square), {0, 10, 0}, CloudStyle::Puffs);
    const engine::Mesh& mesh = MeshOf(*clouds.clouds.begin()->second);
    ASSERT_GT(mesh.vertexCount(), 0);
    ASSERT_EQ(mesh.colors().size(), mesh.vertices().size());
    EXPECT_NEAR(mesh.bounds().min().y, 0.0f, 1e-3f);
    float heart = 0.0f, rim = 0.0f;
    size_t highest = 0, lowest = 0;
    const auto& v = mesh.vertices();
    for (size_t i = 0; i < v.size(); ++i) {
        // The inner box reaches one unit to either side of the centre. The rim is sampled on the
        // two low edges only, in the first row of cells.
        const bool inner = v[i].x > 5.5f && v[i].x < 7.5f && v[i].z > 5.5f && v[i].z < 7.5f;
        const bool outer = v[i].x < 4.0f || v[i].z < 4.0f;
        if (inner) heart = std::max(heart, v[i].y);
        if (outer) rim = std::max(rim, v[i].y);
        if (v[i].y > v[highest].y) highest = i;
        if (v[i].y < v[lowest].y) lowest = i;
    }
    EXPECT_GT(heart, 1.5f * rim);
    const engine::Color top = mesh.colors()[highest], under = mesh.colors()[lowest];
    // Whiteness is compared by red plus green, which drops towards the bluish grey underside,
    // while blue above red confirms the tint there.
    EXPECT_GT(top.r + top.g, under.r + under.g + 0.2f);
    EXPECT_GT(under.b, under.r);
    const auto& tris = mesh.triangles();
    for (size_t t = 0; t < tris.size(); t += 3) {
        const Vector3 facing = engine::Vec3::Cross(v[tris[t + 1]] - v[tris[t]], v[tris[t + 2]] - v[tris[t]]);
        // Asserts rather than expects, so one wrongly turned triangle ends the test instead of
        // flooding the output.
        ASSERT_GT(engine::Vec3::Dot(facing, mesh.normals()[tris[t]]), 0.0f) << "triangle " << t / 3;
    }
}

TEST_F(CloudsTest, TheLayerIsScaledRaisedAndTurnsSlowly) {
    Clouds& clouds = Build(Cells(16, {{1, 1}}), {5, 10, -5});
    EXPECT_TRUE(engine::Vec3::Approximately(clouds.transform().localScale(), {50, 2.5f, 50}));
    // The layer keeps its x and z and rises by cloudHeight, from 10 to 90.
    EXPECT_TRUE(engine::Vec3::Approximately(clouds.transform().position(), {5, 90, -5}));
    EXPECT_EQ(clouds.cloudHeight, 80);

    const float before = clouds.transform().localEulerAngles().y;
    world.RunFor(10.0f);
    // One degree in ten seconds, a rate of 0.1 degrees per second.
    EXPECT_NEAR(clouds.transform().localEulerAngles().y - before, 1.0f, 0.02f);
}

TEST_F(CloudsTest, APatternOfNoWholeTilesBuildsPartTiles) {
    // 20 cells split into a tile of 16 and a rest of 4 along both axes, giving four tiles.
    Clouds& clouds = Build(Cells(20, {{19, 19}, {0, 19}}));
    EXPECT_EQ(clouds.clouds.size(), 4u);
    int faces = 0;
    // The two cells lie in different tiles, so the faces are summed over all of them. Hiding the
    // shared side across the pattern's edge leaves 12 - 2 = 10.
    for (const auto& [key, ref] : clouds.clouds) faces += Faces(MeshOf(*ref));
    EXPECT_EQ(faces, 10) << "(19, 19) and (0, 19) touch across the edge";
    EXPECT_EQ(world.Errors(), 0);
}

TEST_F(CloudsTest, WithoutAPatternTheSkyStaysClear) {
    Clouds& clouds = Build(nullptr);
    EXPECT_TRUE(clouds.clouds.empty());
    // A missing pattern is reported by exactly one logged error, and no tiles are made.
    EXPECT_EQ(world.Errors(), 1);
}

}  // namespace
