#pragma once
// The block tables the cloud builder shares: the corners of a unit cell, the
// neighbour direction of each of its six faces, each face's four corners (in the
// order the builder turns into two triangles) and their texture coordinates,
// plus the sizes of the block world the tables come from.

#include <array>

#include <glm/glm.hpp>

namespace ovorun {

struct VoxelData {
    static constexpr int ChunkWidth = 16;
    static constexpr int ChunkHeight = 128;
    static constexpr int WorldSizeInChunks = 100;
    static constexpr float minLightLevel = 0.1f;
    static constexpr float maxLightLevel = 0.9f;
    static constexpr float lightFalloff = 0.08f;
    static constexpr int seed = 0;
    static constexpr int TextureAtlasSizeInBlocks = 16;

    static constexpr int WorldCentre = WorldSizeInChunks * ChunkWidth / 2;  // 800
    static constexpr int WorldSizeInVoxels = WorldSizeInChunks * ChunkWidth;
    static constexpr float NormalizedBlockTextureSize = 1.0f / TextureAtlasSizeInBlocks;

    // Face order of faceChecks and voxelTris.
    enum Face { Back = 0, Front = 1, Top = 2, Bottom = 3, Left = 4, Right = 5 };

    static constexpr std::array<glm::vec3, 8> voxelVerts{{
        {0.0f, 0.0f, 0.0f},
        {1.0f, 0.0f, 0.0f},
        {1.0f, 1.0f, 0.0f},
        {0.0f, 1.0f, 0.0f},
        {0.0f, 0.0f, 1.0f},
        {1.0f, 0.0f, 1.0f},
        {1.0f, 1.0f, 1.0f},
        {0.0f, 1.0f, 1.0f},
    }};

    static constexpr std::array<glm::ivec3, 6> faceChecks{{
        {0, 0, -1},
        {0, 0, 1},
        {0, 1, 0},
        {0, -1, 0},
        {-1, 0, 0},
        {1, 0, 0},
    }};

    // Corners of each face; triangles (0, 1, 2) and (2, 1, 3) of them face along faceChecks.
    static constexpr std::array<std::array<int, 4>, 6> voxelTris{{
        {0, 3, 1, 2},
        {5, 6, 4, 7},
        {3, 7, 2, 6},
        {1, 5, 0, 4},
        {4, 7, 0, 3},
        {1, 2, 5, 6},
    }};

    static constexpr std::array<glm::vec2, 4> voxelUvs{{
        {0.0f, 0.0f},
        {0.0f, 1.0f},
        {1.0f, 0.0f},
        {1.0f, 1.0f},
    }};
};

static_assert(VoxelData::WorldCentre == 800);
static_assert(VoxelData::WorldSizeInVoxels == 1600);

}  // namespace ovorun
