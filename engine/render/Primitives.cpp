/*
 * Builds the meshes from formulas: a Build function adds vertices and faces to a Builder, whose
 * Finish turns the lists into a Mesh. The public functions hold the results in function-local
 * statics, so a later call with the same shape and detail returns the same mesh. Shapes with a
 * segment count clamp it first and keep one mesh per count until the process ends. The caches have
 * no lock.
 */
#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace engine {
namespace {

// Vertex lists under construction. Every vertex normal here points out of the
// shape, so each triangle is wound to face the way its normals do and no shape
// has to get its winding right by hand.
struct Builder {
    // The first three lists run in parallel: one index names the same vertex in each. The fourth
    // holds three such indices per triangle.
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<uint32_t> triangles;

    uint32_t Add(const Vector3& p, const Vector3& n, const Vector2& t) {
        vertices.push_back(p);
        normals.push_back(n);
        uv.push_back(t);
        return static_cast<uint32_t>(vertices.size() - 1);
    }
    // The cross product gives the side the triangle faces; if that opposes the summed vertex
    // normals, swapping two corners turns it round. In BuildQuad, corners 0, 1, 2 give a face of
    // (0, 0, 1) against normals along -Z, so they are stored as 0, 2, 1. The normals must
    // therefore be right before a triangle is added.
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        const Vector3 outward = normals[a] + normals[b] + normals[c];
        const Vector3 face = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        if (glm::dot(face, outward) < 0.0f) std::swap(b, c);
        triangles.insert(triangles.end(), {a, b, c});
    }
    // a-b-c-d around the quad.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // Moves the lists out, so a Builder makes one mesh.
    std::shared_ptr<Mesh> Finish(const char* name) {
        auto mesh = std::make_shared<Mesh>(name);
        mesh->SetVertices(std::move(vertices));
        mesh->SetNormals(std::move(normals));
        mesh->SetUV(std::move(uv));
        mesh->SetTriangles(std::move(triangles));
        return mesh;
    }
};

std::shared_ptr<Mesh> BuildCube() {
    Builder b;
    const Vector3 faces[] = {Vec3::right, Vec3::left, Vec3::up, Vec3::down, Vec3::forward, Vec3::back};
    for (const Vector3& n : faces) {
        // Two axes across the face.
        const Vector3 v = std::fabs(n.y) > 0.5f ? Vec3::forward : Vec3::up;
        // With v along Y, the up and down faces would get a zero cross product and collapse to a
        // line, hence their forward axis. For the right face, u is (0, 0, -1) and the first corner
        // (0.5, -0.5, 0.5).
        const Vector3 u = glm::cross(v, n);
        const uint32_t first = b.Add(0.5f * (n - u - v), n, {0, 0});
        b.Add(0.5f * (n + u - v), n, {1, 0});
        b.Add(0.5f * (n + u + v), n, {1, 1});
        b.Add(0.5f * (n - u + v), n, {0, 1});
        b.Quad(first, first + 1, first + 2, first + 3);
    }
    return b.Finish("Cube");
}

// Rings of a sphere of radius 0.5 from the top pole down; with `split`, the upper
// half is raised and the lower half lowered by `split` (a capsule's body).
std::shared_ptr<Mesh> BuildRounded(const char* name, int segments, int rings, float split) {
    Builder b;
    const int half = rings / 2;
    // A split shape repeats the equator ring so each half keeps its own.
    std::vector<std::pair<float, float>> rows;  // polar angle, vertical offset
    // Rows run from theta 0 at the top to PI at the bottom: rings + 1 of them, or rings + 2 with a
    // split. The two equator rows share their normals, and the quads between them become the
    // straight side of the capsule.
    for (int i = 0; i <= rings; ++i) {
        const float theta = Mathf::PI * static_cast<float>(i) / static_cast<float>(rings);
        if (split > 0.0f && i == half) {
            rows.emplace_back(theta, split);
            rows.emplace_back(theta, -split);
        } else {
            rows.emplace_back(theta, split > 0.0f ? (i < half ? split : -split) : 0.0f);
        }
    }
    // The full height scales v to 0..1. For a split of 0.5 it is 2: the top pole at y = 1 gets v =
    // 1 and the equator rows get 0.75 and 0.25.
    const float height = 1.0f + 2.0f * split;
    for (const auto& [theta, offset] : rows) {
        // The last column repeats the first position with u = 1 instead of 0; sharing one vertex
        // would squeeze the whole texture backwards into the last segment.
        for (int j = 0; j <= segments; ++j) {
            const float phi = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(segments);
            const Vector3 n{std::sin(theta) * std::cos(phi), std::cos(theta),
                            std::sin(theta) * std::sin(phi)};
            const Vector3 p = 0.5f * n + Vector3(0, offset, 0);
            b.Add(p, n, {static_cast<float>(j) / static_cast<float>(segments), 0.5f + p.y / height});
        }
    }
    // The stride is segments + 1 because of the repeated seam column.
    const auto at = [&](size_t row, int j) { return static_cast<uint32_t>(row * (segments + 1) + j); };
    for (size_t r = 0; r + 1 < rows.size(); ++r) {
        const bool topCap = r == 0;
        const bool bottomCap = r + 2 == rows.size();
        for (int j = 0; j < segments; ++j) {
            // a and c lie on the upper row, e and d below them. At the top a and c meet, so only
            // a-d-e has an area; at the bottom d and e meet, leaving a-c-d.
            const uint32_t a = at(r, j), c = at(r, j + 1), d = at(r + 1, j + 1), e = at(r + 1, j);
            // At a pole the ring is one point repeated: one triangle per segment.
            if (topCap)
                b.Triangle(a, d, e);
            else if (bottomCap)
                b.Triangle(a, c, d);
            else
                b.Quad(a, c, d, e);
        }
    }
    return b.Finish(name);
}

std::shared_ptr<Mesh> BuildCylinder(int segments) {
    Builder b;
    for (int j = 0; j <= segments; ++j) {
        const float phi = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(segments);
        const Vector3 n{std::cos(phi), 0, std::sin(phi)};
        const float u = static_cast<float>(j) / static_cast<float>(segments);
        b.Add(0.5f * n + Vector3(0, 1, 0), n, {u, 1});
        b.Add(0.5f * n + Vector3(0, -1, 0), n, {u, 0});
    }
    // Side vertices alternate top and bottom, so column j starts at 2 * j and the next column is
    // two further on.
    for (int j = 0; j < segments; ++j) {
        const uint32_t top = static_cast<uint32_t>(2 * j);
        b.Quad(top, top + 2, top + 3, top + 1);
    }
    // The caps need vertices of their own because their normals point along Y while the side's
    // point outwards.
    for (float y : {1.0f, -1.0f}) {
        const Vector3 n{0, y, 0};
        const uint32_t centre = b.Add({0, y, 0}, n, {0.5f, 0.5f});
        for (int j = 0; j <= segments; ++j) {
            const float phi = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(segments);
            const float x = std::cos(phi), z = std::sin(phi);
            b.Add({0.5f * x, y, 0.5f * z}, n, {0.5f + 0.5f * x, 0.5f + 0.5f * z});
        }
        // This order faces down, so Triangle flips it for the top cap. The last step reaches
        // centre + 1 + segments, the repeated rim vertex, so no index has to wrap.
        for (int j = 0; j < segments; ++j) b.Triangle(centre, centre + 1 + j, centre + 2 + j);
    }
    return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> BuildPlane() {
    Builder b;
    constexpr int cells = 10;
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x)
            b.Add({static_cast<float>(x) - 5.0f, 0, static_cast<float>(z) - 5.0f}, Vec3::up,
                  {static_cast<float>(x) / cells, static_cast<float>(z) / cells});
    for (int z = 0; z < cells; ++z) {
        for (int x = 0; x < cells; ++x) {
            // Each row has 11 vertices for 10 cells: the first cell uses 0, 1, 12 and 11.
            const auto a = static_cast<uint32_t>(z * (cells + 1) + x);
            b.Quad(a, a + 1, a + cells + 2, a + cells + 1);
        }
    }
    return b.Finish("Plane");
}

std::shared_ptr<Mesh> BuildQuad() {
    Builder b;
    b.Add({-0.5f, -0.5f, 0}, Vec3::back, {0, 0});
    b.Add({0.5f, -0.5f, 0}, Vec3::back, {1, 0});
    b.Add({0.5f, 0.5f, 0}, Vec3::back, {1, 1});
    b.Add({-0.5f, 0.5f, 0}, Vec3::back, {0, 1});
    b.Quad(0, 1, 2, 3);
    return b.Finish("Quad");
}

// A missing key first gets a null slot, which build then fills. Each caller passes its own map, so
// a sphere and a capsule of 24 segments do not collide.
template <typename Build>
std::shared_ptr<Mesh> Cached(std::map<int, std::shared_ptr<Mesh>>& cache, int key, Build&& build) {
    auto& slot = cache[key];
    if (!slot) slot = build();
    return slot;
}

}  // namespace

std::shared_ptr<Mesh> Primitives::Cube() {
    static const std::shared_ptr<Mesh> mesh = BuildCube();
    return mesh;
}

std::shared_ptr<Mesh> Primitives::Sphere(int segments) {
    static std::map<int, std::shared_ptr<Mesh>> cache;
    // Clamped before the lookup, so requests for 1 and 4 share a mesh. Four segments give two
    // rings, the fewest with a row between the poles.
    segments = std::max(segments, 4);
    return Cached(cache, segments, [&] { return BuildRounded("Sphere", segments, segments / 2, 0.0f); });
}

std::shared_ptr<Mesh> Primitives::Capsule(int segments) {
    static std::map<int, std::shared_ptr<Mesh>> cache;
    // Six segments would give 3 rings, which is raised to 4 so that row 2 lies exactly on the
    // equator.
    segments = std::max(segments, 4);
    // An even ring count puts a ring on the equator, where the halves part.
    const int rings = std::max(2, segments / 2 + (segments / 2) % 2);
    return Cached(cache, segments, [&] { return BuildRounded("Capsule", segments, rings, 0.5f); });
}

std::shared_ptr<Mesh> Primitives::Cylinder(int segments) {
    static std::map<int, std::shared_ptr<Mesh>> cache;
    segments = std::max(segments, 3);
    return Cached(cache, segments, [&] { return BuildCylinder(segments); });
}

std::shared_ptr<Mesh> Primitives::Plane() {
    static const std::shared_ptr<Mesh> mesh = BuildPlane();
    return mesh;
}

std::shared_ptr<Mesh> Primitives::Quad() {
    static const std::shared_ptr<Mesh> mesh = BuildQuad();
    return mesh;
}

}  // namespace engine
