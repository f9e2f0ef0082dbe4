#pragma once
// Level spawning's tests: a fresh engine with the stand-in scene of
// LevelScene.h, a way to lay out a level from a level number and a seed, and
// the layout read back per block role.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Random.h"
#include "engine/object/Transform.h"
#include "tests/game/level/spawn/LevelScene.h"
#include "tests/support/TestWorld.h"

namespace leveltest {

// Levels every layout table runs over, and the seeds each is swept with.
inline const std::vector<int> kLevels = {1, 2, 3, 5, 6, 7, 8, 10, 16, 25, 30, 31, 40, 64};
inline const std::vector<uint64_t> kSeeds = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

class SpawnTest : public ::testing::Test {
protected:
    explicit SpawnTest(LevelSceneOptions options = {}) : scene(std::move(options)) { world.Frames(1); }

    // Clears the last level, then lays out `level` from `seed`.
    void Layout(int level, uint64_t seed) {
        scene.SetLevel(level);
        engine::Random::Global().InitState(seed);
        scene.spawn->ClearPool();
        scene.despawns.clear();
        scene.spawn->Init();
    }

    // The spawned instances of a pool, by the block nearest to each.
    std::map<int, std::vector<engine::Transform*>> ByBlock(std::string_view pool) const {
        std::map<int, std::vector<engine::Transform*>> out;
        for (engine::Transform* t : LevelScene::Spawned(pool))
            out[scene.NearestBlock(t->position())].push_back(t);
        return out;
    }
    // Same, grouping each instance with the nearest of `blocks`.
    std::map<int, std::vector<engine::Transform*>> ByBlock(std::string_view pool,
                                                           const std::vector<int>& blocks) const {
        std::map<int, std::vector<engine::Transform*>> out;
        for (engine::Transform* t : LevelScene::Spawned(pool)) {
            int best = blocks.front();
            for (int b : blocks)
                if (std::abs(scene.Local(b, t->position()).x) < std::abs(scene.Local(best, t->position()).x))
                    best = b;
            out[best].push_back(t);
        }
        return out;
    }
    static int Count(std::string_view pool) { return static_cast<int>(LevelScene::Spawned(pool).size()); }
    std::string Where(int level, uint64_t seed) const {
        return "level " + std::to_string(level) + ", seed " + std::to_string(seed);
    }

    testsupport::TestWorld world;
    LevelScene scene;
};

}  // namespace leveltest
