// The cloud layer is built once: each 16 × 16 tile of the pattern becomes one
// mesh of closed cells (a box per cloud cell, minus the sides it shares with a
// cloud neighbour, always with top and bottom), so the whole ring is a few
// dozen draws. Tiles are placed while the layer stands at the block world's
// centre and are then carried by the layer's scale, turn and height.

#include "game/level/environment/Clouds.h"

#include <cmath>

#include "engine/core/Delegate.h"
#include "engine/log/Log.h"
#include "engine/object/Layers.h"
#include "engine/object/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/level/environment/CloudPattern.h"
#include "game/level/environment/CloudPuffs.h"
#include "game/level/environment/EnvironmentController.h"
#include "game/level/environment/VoxelData.h"

namespace ovorun {

namespace {
constexpr int kNormalHeight = 80;
constexpr int kGalaxyHeight = -90;
const engine::Vector3 kLayerScale{50.0f, 2.5f, 50.0f};

// The tile coordinate of a tile placed at v: v wrapped into [0, w).
int TileKey(double v, int w) {
    return static_cast<int>(std::floor(v - std::floor(v / w) * w));
}
}  // namespace

// A negative answer means no layer could be had under that name; the clouds then still draw, on
// the default layer.
int Clouds::CloudLayer() {
    if (const int layer = engine::Layers::NamedLayer("Cloud"); layer >= 0) return layer;
    engine::Log::Error("Clouds: every user layer is named; the clouds are drawn on the default layer.");
    return engine::Layers::Default;
}

// The order matters. _startPos is saved before the layer moves, the tiles are placed in world
// units while the layer is unscaled, and the scale then spreads tiles and meshes together. Scaling
// first would stretch the meshes but leave the tiles 16 units apart. built_ is set just before
// SetPosition, which does nothing without it.
void Clouds::Start() {
    engine::Transform& layer = transform();
    _startPos = layer.position();
    const int w = cloudPattern ? cloudPattern->width() : 0;
    cloudTexWidth = w;
    cloudTileSize = VoxelData::ChunkWidth;
    offset = glm::ivec3(-w / 2, 0, -w / 2);
    layer.SetPosition({static_cast<float>(VoxelData::WorldCentre), static_cast<float>(cloudHeight),
                       static_cast<float>(VoxelData::WorldCentre)});

    LoadCloudData();
    CreateClouds();
    layer.SetLocalScale(kLayerScale);
    built_ = true;
    SetPosition();

    RegisterListener(this, GameEvent::TransitionState, engine::Bind<&Clouds::OnStateChanged>(this));
    listening_ = true;
}

// A layer destroyed before its Start never registered, so there is nothing to remove.
void Clouds::OnDestroy() {
    if (listening_)
        RemoveListener(this, GameEvent::TransitionState, engine::Bind<&Clouds::OnStateChanged>(this));
}

// At 0.1 degrees per second a full turn takes 3600 seconds, whatever the frame rate.
void Clouds::Update() {
    transform().Rotate({0.0f, kTurnDegreesPerSecond * engine::Time::deltaTime(), 0.0f});
}

// The event's content is not needed: SetPosition reads the theme from the environment controller
// itself.
void Clouds::OnStateChanged(const EventParam&) {
    SetPosition();
}

// Start sets cloudTexWidth to 0 when there is no pattern, so the grid is then empty and
// CreateClouds returns without building a tile.
void Clouds::LoadCloudData() {
    const int w = cloudTexWidth;
    cloudData.assign(static_cast<size_t>(w) * w, 0);
    if (!cloudPattern) {
        engine::Log::Error("Clouds on '{}': no cloud pattern; the sky stays clear.", gameObject().name());
        return;
    }
    // Reading goes by width alone. Rows a shorter picture lacks come back from GetAlpha as 0, thus
    // clear; rows of a taller one from w on are not read.
    if (cloudPattern->height() != w)
        engine::Log::Warning(
            "Clouds on '{}': the cloud pattern is {} x {}, not square; rows past {} are empty.",
            gameObject().name(), w, cloudPattern->height(), cloudPattern->height());
    // The picture's y becomes the layer's z, and cells are stored x first, unlike the rows of
    // CloudPattern. IsCloud indexes the same way, so both must change together.
    for (int x = 0; x < w; ++x)
        for (int z = 0; z < w; ++z)
            cloudData[static_cast<size_t>(x) * w + z] = cloudPattern->GetAlpha(x, z) > 0;
}

// The remainder of a negative number is negative in C++, hence the second step: with w = 64, x =
// -1 gives -1, then 63. The width test also guards the division by zero.
bool Clouds::IsCloud(int x, int z) const {
    const int w = cloudTexWidth;
    if (w <= 0) return false;
    x = ((x % w) + w) % w;
    z = ((z % w) + w) % w;
    return cloudData[static_cast<size_t>(x) * w + z] != 0;
}

void Clouds::CreateClouds() {
    const int w = cloudTexWidth;
    if (w <= 0) return;
    const engine::Vector3 layerPos = transform().position();
    const int renderLayer = CloudLayer();
    // CreateTileMesh picks its tile size by the same rule; if the two differed, tiles would
    // overlap or leave gaps.
    const int step = cloudTileSize > 0 ? cloudTileSize : VoxelData::ChunkWidth;
    for (int tx = 0; tx < w; tx += step) {
        for (int tz = 0; tz < w; tz += step) {
            // Centres the pattern on the layer: with w = 64 the tiles start at -32, -16, 0 and 16
            // from the layer's position.
            const float x = layerPos.x - w * 0.5f + tx;
            const float z = layerPos.z - w * 0.5f + tz;
            engine::GameObject& tile =
                engine::GameObject::Create(fmt::format("Cloud {}, {}", x, z), &transform());
            // The layer stands at this same cloudHeight during the build, so the tiles have no
            // height offset for the later scaling to multiply.
            tile.transform().SetPosition({x, static_cast<float>(cloudHeight), z});
            tile.SetLayer(renderLayer);
            tile.AddComponent<engine::MeshFilter>(CreateTileMesh(tx, tz));
            auto& renderer = tile.AddComponent<engine::MeshRenderer>(cloudMaterial);
            renderer.shadowCastingMode = engine::ShadowCastingMode::Off;
            renderer.receiveShadows = false;
            // Tiles along an axis lie less than w apart, so wrapping gives no two of them the same
            // key.
            clouds[{TileKey(x, w), TileKey(z, w)}] = engine::Ref<engine::GameObject>(tile);
        }
    }
}

// Corners are relative to the tile's own first cell, since the tile object carries the position.
// Each face gets its own four vertices, because neighbouring faces need different normals at a
// shared corner. A tile without cloud yields an empty mesh.
std::shared_ptr<engine::Mesh> Clouds::CreateTileMesh(int tileX, int tileZ) const {
    if (cloudStyle == CloudStyle::Puffs) return BuildCloudPuffs(*this, tileX, tileZ);
    const int w = cloudTexWidth;
    const int size = cloudTileSize > 0 ? cloudTileSize : VoxelData::ChunkWidth;
    // A pattern whose width is no multiple of the tile size leaves the last tiles part-filled.
    const int endI = std::min(size, w - tileX);
    const int endJ = std::min(size, w - tileZ);

    // Neighbours are looked up through IsCloud rather than within the tile, so a cloud crossing a
    // tile or pattern edge gets no wall inside it. A lone cell shows 6 faces; two side by side
    // show 5 each.
    auto faceShown = [&](int x, int z, int face) {
        const glm::ivec3& n = VoxelData::faceChecks[face];
        return n.y != 0 || !IsCloud(x + n.x, z + n.z);
    };
    // A first pass counts the faces so the arrays can be reserved once; a lone cell needs 24
    // vertices and 36 indices.
    size_t faces = 0;
    for (int i = 0; i < endI; ++i)
        for (int j = 0; j < endJ; ++j)
            if (IsCloud(tileX + i, tileZ + j))
                for (int f = 0; f < 6; ++f) faces += faceShown(tileX + i, tileZ + j, f);

    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector3> normals;
    std::vector<uint32_t> triangles;
    vertices.reserve(faces * 4);
    normals.reserve(faces * 4);
    triangles.reserve(faces * 6);
    const float depth = static_cast<float>(cloudDepth);
    for (int i = 0; i < endI; ++i) {
        for (int j = 0; j < endJ; ++j) {
            if (!IsCloud(tileX + i, tileZ + j)) continue;
            const engine::Vector3 cell(static_cast<float>(i), 0.0f, static_cast<float>(j));
            for (int f = 0; f < 6; ++f) {
                if (!faceShown(tileX + i, tileZ + j, f)) continue;
                // Taken before the four corners are added, so it is the index of this face's first
                // vertex.
                const auto v = static_cast<uint32_t>(vertices.size());
                const engine::Vector3 normal(VoxelData::faceChecks[f]);
                for (int k = 0; k < 4; ++k) {
                    engine::Vector3 corner = VoxelData::voxelVerts[VoxelData::voxelTris[f][k]] + cell;
                    // Stretches height alone: at the default depth of 4 a corner at y = 1 moves to
                    // 4, which the layer's scale of 2.5 turns into 10 world units.
                    corner.y *= depth;
                    vertices.push_back(corner);
                    normals.push_back(normal);
                }
                // Two triangles share the edge between the second and third corner. This relies on
                // the corner order in voxelTris; reordering either would break the quad or flip
                // its winding.
                for (uint32_t index : {v, v + 1, v + 2, v + 2, v + 1, v + 3}) triangles.push_back(index);
            }
        }
    }
    auto mesh = std::make_shared<engine::Mesh>("Cloud");
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    mesh->SetNormals(std::move(normals));
    return mesh;
}

// May be called by the environment controller before Start has run. Returning then loses nothing,
// as Start calls this again once the tiles exist.
void Clouds::SetPosition() {
    if (!built_) return;
    // Without an environment controller the layer takes the normal height.
    const bool galaxy = EnvironmentController::HasInstance() &&
                        EnvironmentController::Instance()->currentMod == EnvironmentMod::Galaxy;
    cloudHeight = galaxy ? kGalaxyHeight : kNormalHeight;
    // Adds to the saved start position, not the current one, so repeated calls do not pile up: a
    // start height of 5 gives 85, or -85 in Galaxy.
    transform().SetPosition(_startPos + engine::Vector3(0.0f, static_cast<float>(cloudHeight), 0.0f));
}

}  // namespace ovorun
