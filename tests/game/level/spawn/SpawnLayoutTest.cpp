// Gates, DNA sets and milestone objects over the level table, each level swept
// with several seeds.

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
using ovorun::LevelPools::Doors;
using ovorun::LevelPools::Items;
using ovorun::LevelPools::Tier4;
using ovorun::LevelPools::VFX;

// Lays out each level with several seeds and works the layout back out of the positions of the
// spawned pieces. In block coordinates x runs along the road, y across it and z upwards. ReadSet
// turns the pieces of one block into a DnaSet, checking the grid on the way, and RowSequence
// supplies the templates those rows should show. Most checks hold for each single layout; the sets
// gathered over a sweep then show that the random draws reached every allowed variant.
constexpr float kTolerance = 1e-3f;
const std::vector<int> kGateBlocks = {4, 8, 12, 16};
// Each DNA block lies directly before a gate block: 3 before 4, 7 before 8, and so on.
const std::vector<int> kDnaBlocks = {3, 7, 11, 15};

bool Near(float a, float b) {
    return std::abs(a - b) < kTolerance;
}

// Compares whole directions, so a piece tilted up or sideways fails as well as one turned round.
bool FacesRoad(const Transform& t) {
    return engine::Vec3::Approximately(t.forward(), LevelScene::kForward, kTolerance);
}

// One DNA set read back from its pieces: the lanes it covers, its stagger and
// the template of each row, in row order.
struct DnaSet {
    // Lanes are numbered -1, 0 and 1 across the road, 4.5 units apart.
    int firstLane = 0;
    int rows = 0;
    // Measured in steps of 6 units along the road, so 1.5 means each row starts 9 units after the
    // one before it.
    float stagger = 0.0f;
    std::vector<int> rowTemplates;
};

class SpawnLayoutTest : public SpawnTest {
protected:
    // Reads the set of block b and checks every piece lies on the set's grid.
    DnaSet ReadSet(int b, const std::vector<Transform*>& pieces) const {
        const int perRow = scene.options.itemPerSet;
        std::map<int, std::vector<float>> steps;  // lane -> piece steps along the road
        std::map<int, std::set<int>> templates;   // lane -> templates seen
        for (const Transform* piece : pieces) {
            const Vector3 local = scene.Local(b, piece->position());
            // Rounding picks the nearest lane, so -4.4999 still gives -1; the check after it
            // rejects a piece that is really off the grid.
            const int lane = static_cast<int>(std::lround(local.y / 4.5f));
            EXPECT_NEAR(local.y, 4.5f * static_cast<float>(lane), kTolerance);
            EXPECT_NEAR(local.z, scene.spawn->offsetY, kTolerance);
            EXPECT_TRUE(FacesRoad(*piece));
            // Undoes the placement, where x is 6 times the step minus a quarter of offsetZ, so the
            // steps can be compared as plain numbers.
            steps[lane].push_back((local.x + scene.spawn->offsetZ * 0.25f) / 6.0f);
            templates[lane].insert(LevelScene::Member(*piece).ordinal);
        }
        DnaSet set;
        // A block without pieces yields a set of 0 rows and no templates, which callers have to
        // rule out before reading the first row.
        if (steps.empty()) return set;
        set.firstLane = steps.begin()->first;
        set.rows = static_cast<int>(steps.size());
        // Lanes -1 and 0 span 2 for 2 rows and pass; lanes -1 and 1 would span 3 for 2 rows and
        // fail.
        EXPECT_EQ(steps.rbegin()->first - set.firstLane + 1, set.rows) << "rows on adjacent lanes";
        // The smallest step marks the start, because the pieces of a lane arrive in no promised
        // order.
        const auto rowStart = [&](int r) {
            const std::vector<float>& s = steps.at(set.firstLane + r);
            return *std::min_element(s.begin(), s.end());
        };
        // Taken from the first two rows only; the loop below then holds a third row to twice this
        // shift.
        set.stagger = set.rows > 1 ? rowStart(1) - rowStart(0) : 0.0f;
        for (int r = 0; r < set.rows; ++r) {
            std::vector<float> got = steps.at(set.firstLane + r);
            std::sort(got.begin(), got.end());
            std::vector<float> want;
            // The integer division puts the row slightly ahead of the block: five pieces take
            // steps -1 to 3, four take -1 to 2. With a stagger of 1.5 the third row moves on by 3
            // and starts at step 2.
            for (int j = 0; j < perRow; ++j)
                want.push_back(set.stagger * static_cast<float>(r) + static_cast<float>(j - perRow / 2 + 1));
            EXPECT_EQ(got.size(), want.size());
            for (size_t i = 0; i < std::min(got.size(), want.size()); ++i)
                EXPECT_NEAR(got[i], want[i], kTolerance);
            const std::set<int>& rowTemplates = templates.at(set.firstLane + r);
            EXPECT_EQ(rowTemplates.size(), 1u) << "one template per row";
            set.rowTemplates.push_back(*rowTemplates.begin());
        }
        return set;
    }

    // The templates a set's rows step through from `first`: +1 each row, wrapping to 1.
    std::vector<int> RowSequence(int first, int rows) const {
        const int count = static_cast<int>(scene.options.itemKinds.size());
        std::vector<int> out;
        // With six kinds and a first template of 4, three rows give 4, 5, 1. Template 0 can only
        // come first, as the wrap goes back to 1.
        for (int r = 0, t = first; r < rows; ++r, t = t < count - 1 ? t + 1 : 1) out.push_back(t);
        return out;
    }
};

TEST_F(SpawnLayoutTest, GatesStandOnEveryFourthBlockBesideTheDrawnSide) {
    for (int level : kLevels)
        for (uint64_t seed : kSeeds) {
            SCOPED_TRACE(Where(level, seed));
            Layout(level, seed);
            const std::vector<int>& sides = scene.spawn->_listPortSide;
            // Stops the test on a wrong count, since the loop below indexes sides by gate.
            ASSERT_EQ(sides.size(), kGateBlocks.size());
            const auto gates = ByBlock(Doors);
            ASSERT_EQ(gates.size(), kGateBlocks.size());
            for (size_t i = 0; i < kGateBlocks.size(); ++i) {
                ASSERT_EQ(gates.count(kGateBlocks[i]), 1u);
                ASSERT_EQ(gates.at(kGateBlocks[i]).size(), 1u);
                const Transform& gate = *gates.at(kGateBlocks[i]).front();
                EXPECT_TRUE(sides[i] == -1 || sides[i] == 1);
                // The gate stands on the side opposite in sign to the drawn value: side 1 puts it
                // at y -3.25, side -1 at 3.25.
                EXPECT_TRUE(engine::Vec3::Approximately(
                    scene.Local(kGateBlocks[i], gate.position()),
                    Vector3(0.0f, -3.25f * static_cast<float>(sides[i]), 0.0f), kTolerance));
                EXPECT_TRUE(FacesRoad(gate));
            }
        }
}

TEST_F(SpawnLayoutTest, DnaSetsFillTwoOrThreeAdjacentLanesOfEveryDnaBlock) {
    std::set<int> firstLanes, rowCounts;
    std::set<float> staggers;
    for (int level : kLevels)
        for (uint64_t seed : kSeeds) {
            SCOPED_TRACE(Where(level, seed));
            Layout(level, seed);
            // Grouping among the DNA blocks alone keeps a long, staggered set together even where
            // its far pieces lie nearer to some other block.
            const auto sets = ByBlock(Items, kDnaBlocks);
            ASSERT_EQ(sets.size(), kDnaBlocks.size());
            for (const auto& [b, pieces] : sets) {
                const DnaSet set = ReadSet(b, pieces);
                EXPECT_TRUE(set.rows == 2 || set.rows == 3);
                // Only bites for three rows, which must start at lane -1 to fit; two rows may
                // start at -1 or 0.
                EXPECT_EQ(set.firstLane, set.rows == 3 ? -1 : set.firstLane);
                EXPECT_TRUE(set.firstLane == -1 || (set.rows == 2 && set.firstLane == 0));
                EXPECT_TRUE(Near(set.stagger, 0.0f) || Near(set.stagger, 1.5f)) << set.stagger;
                firstLanes.insert(set.firstLane);
                rowCounts.insert(set.rows);
                // Rounds to one decimal so that float noise such as 1.4999 doesn't add an extra
                // entry to the set.
                staggers.insert(std::round(set.stagger * 10.0f) / 10.0f);
            }
        }
    // The sweep met every shape a set can take.
    EXPECT_EQ(firstLanes, (std::set<int>{-1, 0}));
    // These comparisons need the whole sweep; with fewer levels or seeds a shape might simply
    // never be drawn.
    EXPECT_EQ(rowCounts, (std::set<int>{2, 3}));
    EXPECT_EQ(staggers, (std::set<float>{0.0f, 1.5f}));
}

TEST_F(SpawnLayoutTest, OrdinaryLevelsDrawTheFirstRowBelowTheLastTwoKindsAndStepTheRest) {
    const int count = static_cast<int>(scene.options.itemKinds.size());
    std::set<int> firstTemplates;
    for (int level : kLevels) {
        // Multiples of five lead with an unopened kind instead of a drawn one and have their own
        // test below.
        if (level % 5 == 0) continue;
        for (uint64_t seed : kSeeds) {
            SCOPED_TRACE(Where(level, seed));
            Layout(level, seed);
            EXPECT_FALSE(scene.spawn->warningToPlayer);
            EXPECT_EQ(Count(VFX), 1) << "only the gate effect woken out of sight";
            for (const auto& [b, pieces] : ByBlock(Items, kDnaBlocks)) {
                const DnaSet set = ReadSet(b, pieces);
                ASSERT_FALSE(set.rowTemplates.empty());
                // With six kinds the first row draws from templates 0 to 3; 4 and 5 appear only by
                // stepping on from it.
                EXPECT_LE(set.rowTemplates.front(), count - 3);
                EXPECT_EQ(set.rowTemplates, RowSequence(set.rowTemplates.front(), set.rows));
                firstTemplates.insert(set.rowTemplates.front());
            }
        }
    }
    // All of the allowed first templates must have turned up, not just a few of them.
    EXPECT_EQ(firstTemplates.size(), static_cast<size_t>(count - 2));
}

struct MilestoneCase {
    std::vector<int> eggOpened;
    int firstTemplate;  // the first template whose kind is not opened
};

TEST_F(SpawnLayoutTest, MilestoneLevelsLeadWithTheFirstUnopenedKindUnderShields) {
    using ovorun::CharacterType;
    // The third case leaves a gap before the opened kind, which tells the first unopened kind
    // apart from a mere count of opened ones. In the fourth, three rows read 5, 1, 2.
    const MilestoneCase cases[] = {
        {{}, 0},
        {{static_cast<int>(CharacterType::Dino), static_cast<int>(CharacterType::Gozilla)}, 2},
        {{static_cast<int>(CharacterType::Gozilla)}, 0},
        {{0, 1, 2, 3, 4}, 5},     // the last template: the next rows wrap to template 1, not 0
        {{0, 1, 2, 3, 4, 5}, 0},  // every kind opened
    };
    for (int level : {5, 10, 25, 30}) {
        for (const MilestoneCase& c : cases) {
            // Has to be set before Layout, which is when the first template is chosen.
            scene.gameManager->Data.User.EggOpened = c.eggOpened;
            for (uint64_t seed : {1u, 2u, 3u, 4u}) {
                SCOPED_TRACE(Where(level, seed) + ", first template " + std::to_string(c.firstTemplate));
                Layout(level, seed);
                EXPECT_TRUE(scene.spawn->warningToPlayer);
                std::vector<Vector3> firstRow;
                for (const auto& [b, pieces] : ByBlock(Items, kDnaBlocks)) {
                    const DnaSet set = ReadSet(b, pieces);
                    EXPECT_EQ(set.rowTemplates, RowSequence(c.firstTemplate, set.rows));
                    // A DnaSet doesn't keep its pieces, so the lane is worked out again here to
                    // pick those of the first row.
                    for (const Transform* piece : pieces)
                        if (static_cast<int>(std::lround(scene.Local(b, piece->position()).y / 4.5f)) ==
                            set.firstLane)
                            firstRow.push_back(piece->position());
                }
                // One shield on each piece of a first row, and the gate effect out of sight.
                std::vector<Vector3> shields;
                for (const Transform* fx : LevelScene::Spawned(VFX))
                    if (fx->gameObject().name() == "Shield(Clone)") shields.push_back(fx->position());
                ASSERT_EQ(shields.size(), firstRow.size());
                // The extra one is the gate effect, so a shield over a second or third row would
                // make the count too high.
                EXPECT_EQ(Count(VFX), static_cast<int>(firstRow.size()) + 1);
                // Together with the equal counts above, finding a shield at every piece means none
                // is missing and none is left over.
                for (const Vector3& at : firstRow)
                    EXPECT_TRUE(std::any_of(shields.begin(), shields.end(), [&](const Vector3& s) {
                        return engine::Vec3::Distance(s, at) < kTolerance;
                    }));
            }
        }
    }
}

TEST_F(SpawnLayoutTest, MilestoneObjectsStandOnEveryOtherDnaBlockFromLevel30) {
    for (int level : kLevels)
        for (uint64_t seed : kSeeds) {
            SCOPED_TRACE(Where(level, seed));
            Layout(level, seed);
            // Of the swept levels only 30 and 40 qualify: 10 is too low and 25 is no multiple of
            // ten.
            const bool expected = level >= 25 && level % 10 == 0;
            EXPECT_EQ(scene.spawn->isSpawnTier4, expected);
            if (!expected) {
                EXPECT_EQ(Count(Tier4), 0);
                continue;
            }
            // The counter reaches 4, one for each DNA block, although only two of those blocks
            // receive an object.
            EXPECT_EQ(scene.spawn->spawnTier4time, static_cast<int>(kDnaBlocks.size()));
            // A list rather than a set, so a doubled object or a changed spawning order fails too.
            std::vector<int> blocks;
            for (const Transform* t : LevelScene::Spawned(Tier4)) {
                const int b = scene.NearestBlock(t->position());
                blocks.push_back(b);
                EXPECT_TRUE(engine::Vec3::Approximately(t->position(), scene.P(b), kTolerance));
                EXPECT_TRUE(FacesRoad(*t));
            }
            EXPECT_EQ(blocks, (std::vector<int>{3, 11}));
        }
}

}  // namespace
}  // namespace leveltest
