#include "game/level/environment/VoxelData.h"

#include <gtest/gtest.h>

#include "engine/math/Math.h"

using ovorun::VoxelData;

namespace {

// Every face's four corners lie on the side of the unit cell its neighbour direction points to, and
// both of its triangles, (0, 1, 2) and (2, 1, 3), face that way (clockwise seen from the front).
TEST(VoxelDataTest, FacesLieOnTheirSideAndFaceTheirNeighbour) {
    for (int f = 0; f < 6; ++f) {
        SCOPED_TRACE(f);
        const glm::vec3 n(VoxelData::faceChecks[f]);
        glm::vec3 corner[4];
        for (int k = 0; k < 4; ++k) {
            corner[k] = VoxelData::voxelVerts[VoxelData::voxelTris[f][k]];
            EXPECT_FLOAT_EQ(engine::Vec3::Dot(corner[k] - glm::vec3(0.5f), n), 0.5f);
        }
        const int tris[2][3] = {{0, 1, 2}, {2, 1, 3}};
        for (const auto& t : tris) {
            const glm::vec3 facing =
                engine::Vec3::Cross(corner[t[1]] - corner[t[0]], corner[t[2]] - corner[t[0]]);
            EXPECT_TRUE(engine::Vec3::Approximately(facing, n));
        }
    }
}

}  // namespace
