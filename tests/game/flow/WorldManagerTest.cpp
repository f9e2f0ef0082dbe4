/*
 * Checks when WorldManager sends the player back to the first world: six opened kinds of egg reset
 * the world and the opened list and ask for an update, provided the current world is in the list.
 */
#include "game/flow/WorldManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/flow/FlowFixture.h"

using namespace ovorun;

namespace {

using WorldManagerTest = flowtest::FlowTest;

TEST_F(WorldManagerTest, IsDueForAnUpdateWhenCreated) {
    EXPECT_TRUE(Make<WorldManager>("WorldManager").needToUpdate);
}

TEST_F(WorldManagerTest, OpeningTheSixthKindOfEggStartsTheWorldsOver) {
    struct Case {
        const char* name;
        std::vector<int> opened;
        int worlds;
        bool startsOver;
    };
    // The current world is index 1: with two worlds it is valid, with one it is out of range, and
    // then even six opened kinds must change nothing.
    const Case cases[] = {{"fifth kind", {0, 1, 2, 3, 4}, 2, false},
                          {"sixth kind", {0, 1, 2, 3, 4, 5}, 2, true},
                          {"current world not in the list", {0, 1, 2, 3, 4, 5}, 1, false}};
    WorldManager& wm = Make<WorldManager>("WorldManager");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wm.worlds.assign(c.worlds, World_SO{});
        wm.currentWorld = 1;
        // A new manager starts with this set, which would hide whether the call below sets it.
        wm.needToUpdate = false;
        gm->Data.User.World = 1;
        gm->Data.User.EggOpened = c.opened;

        wm.CheckToNextWorld();
        EXPECT_EQ(wm.currentWorld, c.startsOver ? 0 : 1);
        EXPECT_EQ(gm->Data.User.World, c.startsOver ? 0 : 1);
        EXPECT_EQ(gm->Data.User.EggOpened, c.startsOver ? std::vector<int>{} : c.opened);
        EXPECT_EQ(wm.needToUpdate, c.startsOver);
    }
}

}  // namespace
