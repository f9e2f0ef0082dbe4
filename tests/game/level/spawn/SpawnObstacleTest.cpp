// Tier obstacles (counts per level, slots, template ranges, sides, crossing
// obstacles) and the special obstacle with its detour road.

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "engine/object/Transform.h"
#include "tests/game/level/spawn/SpawnFixture.h"

namespace leveltest {
namespace {

using engine::Transform;
using engine::Vector3;
namespace Pools = ovorun::LevelPools;

// Reads the obstacles back from their pools after each layout and compares them with what the
// level number allows. Obstacles gathers the three tier pools into one list ordered by slot, which
// the tests for counts, templates and lanes share; the special obstacle comes from a pool of its
// own and is checked against the drawn gate sides. Totals kept across the sweep make sure that the
// rarer outcomes, such as crossing obstacles and detours, really occurred.
constexpr float kTolerance = 1e-3f;
// Each slot block lies two before a gate block: 2 before 4, 6 before 8, and so on.
const std::vector<int> kSlots = {2, 6, 10, 14};

struct TierCase {
    int level;
    int t1, t2, t3;
};

// Every tier obstacle of the level with its slot (0..3) and tier.
struct Placed {
    // Points into the pool, so a list from Obstacles describes the layout only until the next
    // Layout call.
    const Transform* obstacle;
    int slot;
    int tier;
};

class SpawnObstacleTest : public SpawnTest {
protected:
    std::vector<Placed> Obstacles() const {
        std::vector<Placed> out;
        for (int tier : {1, 2, 3}) {
            const std::string_view pool = tier == 1 ? Pools::Tier1 : tier == 2 ? Pools::Tier2 : Pools::Tier3;
            for (const auto& [block, list] : ByBlock(pool, kSlots))
                for (const Transform* t : list) {
                    // The search can't miss, because ByBlock only uses the given blocks as keys;
                    // block 10 becomes slot 2.
                    const auto slot = std::find(kSlots.begin(), kSlots.end(), block) - kSlots.begin();
                    out.push_back({t, static_cast<int>(slot), tier});
                }
        }
        // The pools are read tier by tier, so the list has to be sorted before it can be walked
        // along the road.
        std::sort(out.begin(), out.end(), [](const Placed& a, const Placed& b) { return a.slot < b.slot; });
        return out;
    }
    // The moving component is looked for on the first child, not on the obstacle itself; the child
    // count is tested first so that GetChild is not called on an obstacle without children.
    static bool IsCrossing(const Transform& t) {
        return t.childCount() > 0 && t.GetChild(0).gameObject().GetComponent<ovorun::MoveForward>();
    }
};

TEST_F(SpawnObstacleTest, EachLevelFillsTheSlotsWithItsTierCountsInOrder) {
    // Apart from level 1, which has none, the counts of each level add up to the four slots.
    const TierCase cases[] = {
        {1, 0, 0, 0},  {2, 0, 1, 3},  {3, 0, 1, 3},  {5, 0, 2, 2},  {6, 0, 3, 1},  {7, 0, 3, 1},
        {8, 1, 0, 3},  {10, 1, 1, 2}, {14, 1, 3, 0}, {16, 2, 0, 2}, {19, 2, 1, 1}, {22, 2, 2, 0},
        {25, 2, 0, 2}, {30, 2, 2, 0}, {31, 2, 2, 0}, {40, 2, 0, 2}, {64, 2, 0, 2},
    };
    for (const TierCase& c : cases)
        for (uint64_t seed : kSeeds) {
            SCOPED_TRACE(Where(c.level, seed));
            Layout(c.level, seed);
            EXPECT_EQ(Count(Pools::Tier1), c.t1);
            EXPECT_EQ(Count(Pools::Tier2), c.t2);
            EXPECT_EQ(Count(Pools::Tier3), c.t3);
            const std::vector<Placed> placed = Obstacles();
            ASSERT_EQ(static_cast<int>(placed.size()), c.t1 + c.t2 + c.t3);
            for (size_t i = 0; i < placed.size(); ++i) {
                // After sorting, entry i must sit in slot i, so a doubled slot or a gap shows up
                // here.
                EXPECT_EQ(placed[i].slot, static_cast<int>(i)) << "one obstacle per slot";
                // Tier 3 fills the first slots, then tier 2, then tier 1: level 10 with counts 1,
                // 1, 2 reads 3, 3, 2, 1.
                const int want = static_cast<int>(i) < c.t3 ? 3 : static_cast<int>(i) < c.t3 + c.t2 ? 2 : 1;
                EXPECT_EQ(placed[i].tier, want) << "slot " << i;
            }
        }
}

TEST_F(SpawnObstacleTest, TemplatesComeFromTheRangeTheLevelUnlocks) {
    const int count1 = scene.options.tier1, count2 = scene.options.tier2, count3 = scene.options.tier3;
    std::set<int> seen1;
    for (int level : kLevels)
        for (uint64_t seed : kSeeds) {
            SCOPED_TRACE(Where(level, seed));
            Layout(level, seed);
            for (const Placed& p : Obstacles()) {
                const int ordinal = LevelScene::Member(*p.obstacle).ordinal;
                if (p.tier == 3) {
                    // The range widens with the level until the pool's templates run out: level 7
                    // allows ordinals 0 to 3 if there are that many.
                    EXPECT_LT(ordinal, std::min(level / 3 + 2, count3));
                } else if (p.tier == 2) {
                    EXPECT_LT(ordinal, std::min(level / 4 + 2, count2));
                } else {
                    // Tier 1 also has a rising lower bound, capped so that six templates remain.
                    // With eight templates, level 10 draws from 1 to 3, and level 64 from 2 to 7.
                    EXPECT_GE(ordinal, std::clamp(level / 10, 0, count1 - 6));
                    EXPECT_LT(ordinal, std::min(level / 5 + 2, count1));
                    if (level == 64) seen1.insert(ordinal);
                }
            }
        }
    // At level 64 the first "Tier 1" obstacles are left behind: [2, 8) of eight.
    EXPECT_EQ(*seen1.begin(), 2);
}

TEST_F(SpawnObstacleTest, ObstaclesStandInTheirLaneAndCrossingOnesStartBeyondTheFarLane) {
    std::set<float> acrossSeen;
    int crossing = 0;
    for (int level : kLevels)
        for (uint64_t seed : kSeeds) {
            SCOPED_TRACE(Where(level, seed));
            Layout(level, seed);
            for (const Placed& p : Obstacles()) {
                const Vector3 local = scene.Local(kSlots[p.slot], p.obstacle->position());
                // Tagged obstacles stay in the middle, so they are kept out of the lanes collected
                // below, where they would make lane 0 look drawn.
                const bool special = p.obstacle->gameObject().CompareTag("SpecialObstacle");
                EXPECT_NEAR(local.x, p.tier == 3 ? 10.0f : 17.0f, kTolerance);
                EXPECT_NEAR(local.z, 0.0f, kTolerance);
                // Close to 1 when the obstacle faces down the road and to -1 when it faces back.
                const float along = engine::Vec3::Dot(p.obstacle->forward(), LevelScene::kForward);
                if (p.tier == 1 && IsCrossing(*p.obstacle)) {
                    // Side -1 (also for a drawn 0) starts at +9.5 facing back, side +1 at -9.5 facing on.
                    ++crossing;
                    EXPECT_NEAR(std::abs(local.y), 9.5f, kTolerance);
                    EXPECT_NEAR(along, local.y > 0.0f ? -1.0f : 1.0f, kTolerance);
                    continue;
                }
                EXPECT_NEAR(along, 1.0f, kTolerance);
                if (special) {
                    EXPECT_NEAR(local.y, 0.0f, kTolerance) << "a special obstacle is never shifted";
                } else {
                    const float lane = std::round(local.y / 4.5f);
                    EXPECT_NEAR(local.y, lane * 4.5f, kTolerance);
                    EXPECT_LE(std::abs(lane), 1.0f);
                    acrossSeen.insert(lane);
                }
            }
        }
    // Ordinary obstacles must have used all three lanes somewhere in the sweep.
    EXPECT_EQ(acrossSeen, (std::set<float>{-1.0f, 0.0f, 1.0f}));
    EXPECT_GT(crossing, 0) << "the sweep placed no crossing obstacle";
}

TEST_F(SpawnObstacleTest, TheSpecialObstacleTakesTheLaneOppositeTheFirstOrThirdGate) {
    std::set<int> blocksSeen;
    int a1 = 0, a2 = 0;
    for (int level : kLevels)
        for (uint64_t seed : kSeeds) {
            SCOPED_TRACE(Where(level, seed));
            Layout(level, seed);
            const auto special = LevelScene::Spawned(Pools::Tier5);
            ASSERT_EQ(special.size(), 1u);
            // It stands 12 units past its block's origin.
            const int b = scene.NearestBlock(special.front()->position() - LevelScene::kForward * 12.0f);
            ASSERT_TRUE(b == 4 || b == 12) << b;
            blocksSeen.insert(b);
            // Gate sides are listed in the order of blocks 4, 8, 12 and 16, so block 4 reads entry
            // 0 and block 12 entry 2. The gate stands at -3.25 times this side and the obstacle at
            // 3.5 times it, which puts them on opposite sides.
            const int side = scene.spawn->_listPortSide[b == 4 ? 0 : 2];
            EXPECT_TRUE(engine::Vec3::Approximately(scene.Local(b, special.front()->position()),
                                                    Vector3(12.0f, 3.5f * static_cast<float>(side), 0.0f),
                                                    kTolerance));

            const bool onA1 = scene.map->moduleA1->activeSelf();
            const bool onA2 = scene.map->moduleA2->activeSelf();
            EXPECT_FALSE(onA1 && onA2);
            if (level <= 6) {
                EXPECT_FALSE(onA1 || onA2) << "no detour before level 7";
            }
            // Checked in one direction only: an active module fixes the block, but the obstacle
            // may also stand there with both modules off.
            if (onA1) {
                EXPECT_EQ(b, 12);
            }
            if (onA2) {
                EXPECT_EQ(b, 4);
            }
            a1 += onA1;
            a2 += onA2;
        }
    EXPECT_EQ(blocksSeen, (std::set<int>{4, 12}));
    // Both detours must have come up in the sweep, or the block checks above would have proved
    // nothing.
    EXPECT_GT(a1, 0);
    EXPECT_GT(a2, 0);
}

TEST_F(SpawnObstacleTest, LevelOnePlacesEverythingButTierObstaclesAndTheKey) {
    for (uint64_t seed : kSeeds) {
        SCOPED_TRACE(Where(1, seed));
        Layout(1, seed);
        // Counts can't be negative, so a sum of 0 means that each of the three pools is empty.
        EXPECT_EQ(Count(Pools::Tier1) + Count(Pools::Tier2) + Count(Pools::Tier3), 0);
        EXPECT_EQ(Count(Pools::Key), 0);
        EXPECT_EQ(Count(Pools::Doors), 4);
        EXPECT_GT(Count(Pools::Items), 0);
        EXPECT_GT(Count(Pools::Coins), 0);
        EXPECT_EQ(Count(Pools::Tier5), 1);
    }
    // Checked once after the loop, so it covers the layouts of all seeds.
    EXPECT_EQ(world.Errors(), 0);
}

}  // namespace
}  // namespace leveltest
