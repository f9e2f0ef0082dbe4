#include "game/level/environment/CloudPuffs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Color.h"
#include "engine/render/Mesh.h"
#include "game/level/environment/Clouds.h"
#include "game/level/environment/VoxelData.h"

namespace ovorun {
namespace {

using engine::Vector3;

constexpr int kSegments = 8;  // around a puff
constexpr int kRings = 5;     // pole to pole
// How far inside its cloud a cell is looked at (cells); deeper cells count as this deep.
constexpr int kMaxDepth = 4;
// The layer stretches x and z by 50 and y by 2.5: a puff's local height is its world height / 2.5.
constexpr float kStretch = 50.0f / 2.5f;
// Cumulus: a full dome above, a flat underside.
constexpr float kTopRise = 0.8f;     // dome height per unit of radius
constexpr float kBottomDrop = 0.25f;

const engine::Color kTopColor{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Color kUnderColor{0.70f, 0.76f, 0.88f, 1.0f};

// 0..1 from a cell and a salt; the same for a cell and its repeats beyond the pattern's edges.
float Hash(int x, int z, int w, uint32_t salt) {
    const auto wx = static_cast<uint32_t>(((x % w) + w) % w), wz = static_cast<uint32_t>(((z % w) + w) % w);
    uint32_t h = wx * 73856093u ^ wz * 19349663u ^ salt * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

// Distance (cells) from a cloud cell's centre to the nearest clear cell's, at most kMaxDepth.
float Depth(const Clouds& clouds, int x, int z) {
    float best = static_cast<float>(kMaxDepth);
    for (int dz = -kMaxDepth; dz <= kMaxDepth; ++dz)
        for (int dx = -kMaxDepth; dx <= kMaxDepth; ++dx)
            if ((dx != 0 || dz != 0) && !clouds.IsCloud(x + dx, z + dz))
                best = std::min(best, std::sqrt(static_cast<float>(dx * dx + dz * dz)));
    return best;
}

struct Builder {
    std::vector<Vector3> vertices, normals;
    std::vector<engine::Color> colors;
    std::vector<uint32_t> triangles;

    // Front faces turn clockwise, toward the outward normal.
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        const Vector3 face = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        if (glm::dot(face, normals[a] + normals[b] + normals[c]) < 0.0f) std::swap(b, c);
        triangles.insert(triangles.end(), {a, b, c});
    }

    // A dome of radius `r` (cells) over `centre`, rising `top` and dropping `bottom` (local units).
    void Puff(const Vector3& centre, float r, float top, float bottom, float shade) {
        const auto first = static_cast<uint32_t>(vertices.size());
        for (int i = 0; i <= kRings; ++i) {
            const float theta = engine::Mathf::PI * static_cast<float>(i) / kRings;
            const float up = std::cos(theta), out = std::sin(theta);
            const float ry = up >= 0.0f ? top : bottom;
            // Lighter toward the top; the small puffs at a cloud's rim a little greyer.
            const float t = engine::Mathf::Clamp01((up + 0.55f) / 1.35f) * shade;
            const engine::Color color = engine::Color::Lerp(kUnderColor, kTopColor, t);
            for (int j = 0; j <= kSegments; ++j) {
                const float phi = 2.0f * engine::Mathf::PI * static_cast<float>(j) / kSegments;
                const Vector3 unit{out * std::cos(phi), up, out * std::sin(phi)};
                vertices.push_back(centre + Vector3(unit.x * r, unit.y * ry, unit.z * r));
                // The ellipsoid's normal in the layer's units; the renderer carries it through the stretch.
                normals.push_back(glm::normalize(Vector3(unit.x / r, unit.y / ry, unit.z / r)));
                colors.push_back(color);
            }
        }
        const auto at = [&](int ring, int j) { return first + static_cast<uint32_t>(ring * (kSegments + 1) + j); };
        for (int i = 0; i < kRings; ++i)
            for (int j = 0; j < kSegments; ++j) {
                const uint32_t a = at(i, j), b = at(i, j + 1), c = at(i + 1, j + 1), d = at(i + 1, j);
                if (i != 0) Triangle(a, b, c);
                if (i + 1 != kRings) Triangle(a, c, d);
            }
    }
};

}  // namespace

std::shared_ptr<engine::Mesh> BuildCloudPuffs(const Clouds& clouds, int tileX, int tileZ) {
    const int w = clouds.cloudTexWidth;
    const int size = clouds.cloudTileSize > 0 ? clouds.cloudTileSize : VoxelData::ChunkWidth;
    Builder b;
    int cells = 0;
    for (int i = 0; i < size && tileX + i < w; ++i)
        for (int j = 0; j < size && tileZ + j < w; ++j) cells += clouds.IsCloud(tileX + i, tileZ + j);
    const size_t perPuff = static_cast<size_t>((kRings + 1) * (kSegments + 1));
    b.vertices.reserve(perPuff * cells);
    b.normals.reserve(perPuff * cells);
    b.colors.reserve(perPuff * cells);
    b.triangles.reserve(static_cast<size_t>(cells) * kSegments * (kRings - 1) * 6);
    for (int i = 0; i < size && tileX + i < w; ++i) {
        for (int j = 0; j < size && tileZ + j < w; ++j) {
            const int x = tileX + i, z = tileZ + j;
            if (!clouds.IsCloud(x, z)) continue;
            const float depth = Depth(clouds, x, z);
            // Inside a cloud every other cell is enough: the big puffs there overlap their neighbours.
            if (depth > 1.5f && (x + z) % 2 != 0) continue;
            const float r = (0.4f + 0.3f * depth) * (0.85f + 0.3f * Hash(x, z, w, 1));
            const float top = r * kStretch * kTopRise * (0.8f + 0.4f * Hash(x, z, w, 2));
            const float bottom = r * kStretch * kBottomDrop;
            const Vector3 centre(static_cast<float>(i) + 0.2f + 0.6f * Hash(x, z, w, 3), bottom,
                                 static_cast<float>(j) + 0.2f + 0.6f * Hash(x, z, w, 4));
            const float shade = 0.85f + 0.15f * std::min(depth / 2.0f, 1.0f);
            b.Puff(centre, r, top, bottom, shade);
        }
    }
    auto mesh = std::make_shared<engine::Mesh>("Cloud puffs");
    mesh->SetVertices(std::move(b.vertices));
    mesh->SetTriangles(std::move(b.triangles));
    mesh->SetNormals(std::move(b.normals));
    mesh->SetColors(std::move(b.colors));
    return mesh;
}

}  // namespace ovorun
