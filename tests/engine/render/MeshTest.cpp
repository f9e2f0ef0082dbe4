/*
 * Covers the editable mesh, the built-in shapes and the filter that hands meshes to objects. Mesh
 * edits either succeed and raise the version, or log one error and leave the mesh as it was;
 * vertices and triangles are checked against each other, so the order of edits matters. The shape
 * tests compare counts, sizes and winding, and check that equal requests return one shared mesh.
 * That sharing is why the filter has to copy a mesh before it is edited.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Primitives.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// One unit cell's top face on XZ at height 1, wound to face up.
Mesh TopFace() {
    Mesh m("Cell");
    m.SetVertices({{0, 1, 0}, {0, 1, 1}, {1, 1, 1}, {1, 1, 0}});
    m.SetTriangles({0, 1, 2, 0, 2, 3});
    return m;
}

class MeshTest : public ::testing::Test {
protected:
    testsupport::TestWorld world;
};

TEST_F(MeshTest, EditsBumpTheVersionAndBoundsFollowTheVertices) {
    Mesh m = TopFace();
    EXPECT_EQ(m.vertexCount(), 4);
    EXPECT_EQ(m.indexCount(), 6);
    EXPECT_EQ(m.bounds().center, Vector3(0.5f, 1.0f, 0.5f));
    EXPECT_EQ(m.bounds().extents, Vector3(0.5f, 0.0f, 0.5f));

    uint64_t seen = m.version();
    // One colour for each of the four vertices, since another count would be refused. The edits
    // capture this list by reference, so it has to outlive them.
    const std::vector<Color> colors(4, Color::white);
    // The edits run in order on one mesh. Clear comes last because the checks after the loop
    // describe an emptied mesh.
    const std::vector<std::function<void()>> edits = {
        [&] { m.SetColors(colors); },
        [&] { m.RecalculateNormals(); },
        [&] {
            m.SetUV({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        },
        [&] {
            m.SetVertices({{0, 0, 0}, {0, 0, 2}, {2, 0, 2}, {2, 0, 0}});
        },
        [&] {
            m.SetTriangles({0, 2, 1});
        },
        [&] { m.Clear(); },
    };
    for (size_t i = 0; i < edits.size(); ++i) {
        SCOPED_TRACE(i);
        edits[i]();
        EXPECT_GT(m.version(), seen);
        seen = m.version();
    }
    EXPECT_EQ(m.vertexCount(), 0);
    EXPECT_EQ(m.indexCount(), 0);
    EXPECT_TRUE(m.colors().empty());
    // Clearing drops the contents but leaves one submesh, so triangles can be set again at once.
    EXPECT_EQ(m.subMeshCount(), 1);
    EXPECT_EQ(m.bounds().extents, Vec3::zero);
}

TEST_F(MeshTest, RebuildingInPlaceReusesStorage) {
    // Cloud tiles are rebuilt from scratch lists; copying them in must not reallocate.
    Mesh m = TopFace();
    std::vector<Vector3> scratch(64, Vector3(1.0f));
    std::vector<uint32_t> indices(96, 0);
    // This first fill grows the storage to its largest size; the pointers are taken only
    // afterwards.
    m.SetVertices(scratch);
    m.SetTriangles(indices);
    const Vector3* vertices = m.vertices().data();
    const uint32_t* triangles = m.triangles().data();
    // Half the indices and half the vertices fit in the storage already held, so both data
    // pointers must stay the same. The indices are all 0 and remain valid with 32 vertices.
    m.SetTriangles(std::span<const uint32_t>(indices).first(48));
    m.SetVertices(std::span<const Vector3>(scratch).first(32));
    EXPECT_EQ(m.vertices().data(), vertices);
    EXPECT_EQ(m.triangles().data(), triangles);
}

TEST_F(MeshTest, BadEditsAreLoggedAndIgnored) {
    struct Case {
        const char* name;
        std::function<void(Mesh&)> edit;
    };
    // The starting mesh has vertices 0 to 3 and one submesh. Index 4 is therefore the first one
    // out of range, submesh 1 does not exist, and two vertices are too few because the triangles
    // use index 3.
    const Case cases[] = {
        {"index past the vertices",
         [](Mesh& m) {
             m.SetTriangles({0, 1, 4});
         }},
        {"partial triangle",
         [](Mesh& m) {
             m.SetTriangles({0, 1});
         }},
        {"missing submesh",
         [](Mesh& m) {
             m.SetTriangles({0, 1, 2}, 1);
         }},
        {"too few vertices for the triangles",
         [](Mesh& m) {
             m.SetVertices({{0, 0, 0}, {1, 0, 0}});
         }},
        {"normals of another count",
         [](Mesh& m) {
             m.SetNormals({{0, 1, 0}});
         }},
        {"colors of another count", [](Mesh& m) { m.SetColors(std::vector<Color>(5)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the log and building a new mesh make each case count its own single error.
        world.logs().Clear();
        Mesh m = TopFace();
        const uint64_t version = m.version();
        c.edit(m);
        EXPECT_EQ(world.Errors(), 1);
        // An unchanged version matters as much as unchanged data: a refused edit must not look
        // like a change to whoever watches the version.
        EXPECT_EQ(m.version(), version);
        EXPECT_EQ(m.vertexCount(), 4);
        EXPECT_EQ(m.triangles(), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
    }
}

TEST_F(MeshTest, RecalculatedNormalsAreFlatPerFaceAndAveragedWhereShared) {
    Mesh flat = TopFace();
    flat.RecalculateNormals();
    for (const Vector3& n : flat.normals()) EXPECT_TRUE(Vec3::Approximately(n, Vec3::up));

    // A roof ridge: two mirrored slopes sharing the ridge vertices 1 and 2.
    Mesh roof("Roof");
    roof.SetVertices({{0, 0, 0}, {1, 1, 0}, {1, 1, 1}, {0, 0, 1}, {2, 0, 0}, {2, 0, 1}});
    // Vertices 0 and 3 belong to the left slope, 4 and 5 to the right one. Vertex 1 is in one
    // triangle of each slope and vertex 2 in two of each, so the sideways parts cancel and both
    // ridge normals point straight up.
    roof.SetTriangles({0, 3, 2, 0, 2, 1, 4, 1, 2, 4, 2, 5});
    roof.RecalculateNormals();
    // Each slope rises at 45 degrees, so its unit normal has two components of about 0.707.
    const float s = std::sqrt(0.5f);
    EXPECT_TRUE(Vec3::Approximately(roof.normals()[0], {-s, s, 0}));
    EXPECT_TRUE(Vec3::Approximately(roof.normals()[4], {s, s, 0}));
    EXPECT_TRUE(Vec3::Approximately(roof.normals()[1], Vec3::up));
    EXPECT_TRUE(Vec3::Approximately(roof.normals()[2], Vec3::up));
}

TEST_F(MeshTest, SubmeshesKeepTheirOwnTriangles) {
    Mesh m = TopFace();
    m.SetSubMeshCount(2);
    // Submesh 0 still held both triangles of the face; this replaces them with one, so the total
    // stays at 6 indices once submesh 1 is filled.
    m.SetTriangles({0, 1, 2}, 0);
    m.SetTriangles({0, 2, 3}, 1);
    EXPECT_EQ(m.indexCount(), 6);
    EXPECT_EQ(m.triangles(1), (std::vector<uint32_t>{0, 2, 3}));
    // Lowering the count discards submesh 1 together with its three indices.
    m.SetSubMeshCount(1);
    EXPECT_EQ(m.indexCount(), 3);
    // Vertex 3 is no longer used, so the mesh may shrink to three vertices.
    m.SetVertices({{0, 1, 0}, {0, 1, 1}, {1, 1, 1}});
    EXPECT_EQ(m.vertexCount(), 3);
    EXPECT_EQ(world.Errors(), 0);
}

TEST(MeshPrimitives, CountsAndSizesMatchTheReferenceShapes) {
    struct Case {
        const char* name;
        std::shared_ptr<Mesh> mesh;
        int vertices;
        int triangles;
        Vector3 extents;
    };
    // Round shapes repeat the first column of vertices at the seam, hence 25 for 24 segments.
    // Sphere(24) has 10 middle rings of 48 triangles and two pole rings of 24, which makes 528, or
    // 2 x 24 x 11. The plane is a grid of 10 by 10 cells: 11 x 11 vertices and 200 triangles.
    const Case cases[] = {
        {"cube", Primitives::Cube(), 24, 12, {0.5f, 0.5f, 0.5f}},
        // 24 around, 12 rings: the pole rings make one triangle per segment.
        {"sphere", Primitives::Sphere(24), 25 * 13, 2 * 24 * 11, {0.5f, 0.5f, 0.5f}},
        {"sphere 8", Primitives::Sphere(8), 9 * 5, 2 * 8 * 3, {0.5f, 0.5f, 0.5f}},
        // The sphere's 12 rings with the equator doubled, joined by the body.
        {"capsule", Primitives::Capsule(24), 25 * 14, 2 * 24 * 12, {0.5f, 1.0f, 0.5f}},
        {"cylinder", Primitives::Cylinder(24), 50 + 2 * 26, 4 * 24, {0.5f, 1.0f, 0.5f}},
        {"plane", Primitives::Plane(), 121, 200, {5.0f, 0.0f, 5.0f}},
        {"quad", Primitives::Quad(), 4, 2, {0.5f, 0.5f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.mesh->vertexCount(), c.vertices);
        EXPECT_EQ(c.mesh->indexCount(), 3 * c.triangles);
        EXPECT_EQ(c.mesh->normals().size(), static_cast<size_t>(c.vertices));
        EXPECT_EQ(c.mesh->uv().size(), static_cast<size_t>(c.vertices));
        EXPECT_TRUE(Vec3::Approximately(c.mesh->bounds().center, Vec3::zero));
        EXPECT_TRUE(Vec3::Approximately(c.mesh->bounds().extents, c.extents));
    }
}

TEST(MeshPrimitives, EveryTriangleFacesTheWayItsNormalsPoint) {
    for (const auto& mesh : {Primitives::Cube(), Primitives::Sphere(), Primitives::Capsule(),
                             Primitives::Cylinder(), Primitives::Plane(), Primitives::Quad()}) {
        SCOPED_TRACE(mesh->name());
        const auto& v = mesh->vertices();
        const auto& n = mesh->normals();
        const auto& t = mesh->triangles();
        int wrong = 0;
        for (size_t i = 0; i < t.size(); i += 3) {
            // The cross product takes its direction from the winding and its length from twice the
            // triangle's area.
            const Vector3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
            const Vector3 normals = n[t[i]] + n[t[i + 1]] + n[t[i + 2]];
            // Written as "not greater than zero" so that a NaN counts as wrong along with a
            // triangle of no area. The dot product then catches faces wound against their vertex
            // normals.
            if (!(Vec3::Magnitude(face) > 0.0f) || glm::dot(face, normals) <= 0.0f) ++wrong;
        }
        EXPECT_EQ(wrong, 0);
        for (const Vector3& normal : n) ASSERT_NEAR(Vec3::Magnitude(normal), 1.0f, 1e-4f);
    }
    // The quad faces a camera that looks forward.
    EXPECT_EQ(Primitives::Quad()->normals()[0], Vec3::back);
}

TEST(MeshPrimitives, AreBuiltOnceAndShared) {
    // These compare pointers, not contents: the same shape with the same segment count has to be
    // the same object, and 24 is the sphere's default.
    EXPECT_EQ(Primitives::Cube(), Primitives::Cube());
    EXPECT_EQ(Primitives::Sphere(), Primitives::Sphere(24));
    EXPECT_NE(Primitives::Sphere(8), Primitives::Sphere(24));
}

TEST_F(MeshTest, FilterCopiesTheSharedMeshOnceForEditing) {
    MeshFilter& filter = GameObject::Create("Block").AddComponent<MeshFilter>(Primitives::Cube());
    // The first mesh() call copies the cube and keeps the copy, which sharedMesh() returns from
    // then on.
    const std::shared_ptr<Mesh> own = filter.mesh();
    EXPECT_NE(own, Primitives::Cube());
    EXPECT_EQ(filter.mesh(), own);
    EXPECT_EQ(filter.sharedMesh(), own);
    // Emptying the copy must not damage the cube that other objects share.
    own->Clear();
    EXPECT_EQ(Primitives::Cube()->vertexCount(), 24);

    filter.SetSharedMesh(Primitives::Quad());
    // A newly assigned shared mesh is protected in the same way: mesh() does not hand out the quad
    // itself.
    EXPECT_NE(filter.mesh(), Primitives::Quad());

    MeshFilter& empty = GameObject::Create("Tile").AddComponent<MeshFilter>();
    // With no mesh assigned, mesh() still returns an empty one to fill.
    ASSERT_TRUE(empty.mesh());
    EXPECT_EQ(empty.mesh()->vertexCount(), 0);
}

}  // namespace
