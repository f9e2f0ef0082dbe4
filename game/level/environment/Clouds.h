#pragma once
// The ring of blocky clouds around the road, built once when the layer starts
// from a small black-and-white pattern: one mesh per 16 × 16-cell tile with only
// the faces between a cloud cell and an empty one (the pattern tiles at its
// edges), or, in the Puffs style, a rounded puff per cell (CloudPuffs.h); no
// shadows, on the render layer "Cloud". The layer object is scaled
// (50, 2.5, 50); afterwards it only turns slowly and changes height: 80 above its
// start position, or 90 below in the Galaxy theme, set again on every state change.

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/math/Math.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/core/EventParam.h"
#include "game/level/environment/CloudStyle.h"
#include "game/core/Singleton.h"

namespace engine {
class Material;
class Mesh;
}  // namespace engine

namespace ovorun {

class CloudPattern;

class Clouds : public Singleton<Clouds> {
public:
    static constexpr const char* TypeName() { return "Clouds"; }

    // Height of the layer above its start position (negative: below).
    int cloudHeight = 80;
    // Vertical size of one cloud cell, in cells of the layer.
    int cloudDepth = 4;
    // Closed cells (Fancy) or rounded puffs (Puffs); the other styles build as Fancy.
    CloudStyle cloudStyle = CloudStyle::Fancy;
    // Scene data: the pattern (alpha above 0 is cloud) and the tiles' material.
    std::shared_ptr<const CloudPattern> cloudPattern;
    std::shared_ptr<engine::Material> cloudMaterial;

    // The pattern as cells (1 = cloud), cloudTexWidth × cloudTexWidth, cell (x, z) at [x * cloudTexWidth +
    // z].
    std::vector<uint8_t> cloudData;
    int cloudTexWidth = 0;
    int cloudTileSize = 0;
    glm::ivec3 offset{0};
    engine::Vector3 _startPos{0.0f};
    // The tiles by tile coordinate (the tile's position wrapped into the pattern).
    std::map<std::pair<int, int>, engine::Ref<engine::GameObject>> clouds;

    // Turning speed of the layer about its own vertical axis.
    static constexpr float kTurnDegreesPerSecond = 0.1f;

    // Reads the pattern into cloudData.
    void LoadCloudData();
    // Builds every tile under the layer; run once, after LoadCloudData.
    void CreateClouds();
    // One tile's mesh in the layer's style; for Fancy, closed cells: vertices, triangles and normals.
    std::shared_ptr<engine::Mesh> CreateTileMesh(int tileX, int tileZ) const;
    // Puts the layer at its height for the current theme; nothing before the layer is built.
    void SetPosition();
    // The cell at (x, z) of the pattern, which repeats beyond its edges.
    bool IsCloud(int x, int z) const;
    // The render layer the tiles are drawn on, named "Cloud" on first use (a free user layer).
    static int CloudLayer();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnStateChanged(const EventParam& param);

    bool built_ = false;
    bool listening_ = false;
};

}  // namespace ovorun
