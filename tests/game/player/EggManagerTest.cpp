/*
 * Drives an egg island through its events and checks which eggs and monsters are shown, which
 * opened kinds are kept in memory and in the store, and what is posted next. Each test calls
 * MakeIsland before anything else, because the island pointers are null until then. Where a test
 * needs an event, such as SelectEggToUnlock, it posts it after that and reads the results from the
 * user data, the save and the fixture's event log.
 */
#include "game/player/EggManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/Database.h"
#include "game/flow/WorldManager.h"
#include "game/player/CharacterType.h"
#include "tests/game/player/PlayerFixture.h"

namespace playertest {
namespace {

using ovorun::EggManager;

// Awake is reached by the Active trigger alone, so a test that reads the state name Awake knows
// the trigger was set.
engine::AnimatorController MonsterAnimator() {
    engine::AnimatorController c;
    c.name = "Monster";
    c.parameters = {engine::AnimatorParameter::Trigger(EggManager::Active)};
    c.states = {engine::AnimatorState{.name = "Asleep"}, engine::AnimatorState{.name = "Awake"}};
    c.transitions = {{.from = "Asleep", .to = "Awake", .conditions = {engine::AnimatorCondition::Trigger(EggManager::Active)}}};
    return c;
}

// The island: per kind a holder (the focus target) with an egg of three shell pieces, and a hidden monster.
class EggManagerTest : public PlayerTest {
protected:
    void MakeIsland(std::vector<int> opened = {}) {
        // Stored before the island exists, so that the frame run below already finds the opened
        // kinds and a test can check the shown monsters without a further call.
        gm->Data.User.EggOpened = std::move(opened);
        worlds = &engine::GameObject::Create("WorldManager").AddComponent<ovorun::WorldManager>();
        worlds->worlds.resize(2);
        engine::GameObject& go = engine::GameObject::Create("EggIsland");
        island = &go.AddComponent<EggManager>();
        for (int k = 0; k < ovorun::kCharacterKinds; ++k) {
            engine::GameObject& holder = engine::GameObject::Create("Holder", &go.transform());
            engine::GameObject& egg = engine::GameObject::Create("Egg", &holder.transform());
            for (int p = 0; p < 3; ++p) engine::GameObject::Create("Shell", &egg.transform());
            engine::GameObject& monster = engine::GameObject::Create("Monster", &go.transform());
            monster.AddComponent<engine::Animator>(MonsterAnimator());
            monster.SetActive(false);
            island->listEggs.emplace_back(egg);
            island->listCharacters.emplace_back(monster);
        }
        world.Frames(1);
        Clear();
    }
    // EggOpened as stored.
    std::vector<int> Saved() {
        // Reads back from the store rather than from memory. With no save the result is {-1},
        // which cannot be mistaken for a saved empty list.
        const std::optional<ovorun::GameData> data = ovorun::Database::Load(*engine::Engine::Current().store());
        return data ? data->User.EggOpened : std::vector<int>{-1};
    }
    engine::GameObject& Egg(int k) { return *island->listEggs[static_cast<size_t>(k)]; }
    engine::GameObject& Monster(int k) { return *island->listCharacters[static_cast<size_t>(k)]; }

    EggManager* island = nullptr;
    ovorun::WorldManager* worlds = nullptr;
};

TEST_F(EggManagerTest, ShowsTheMonstersOpenedInThisWorld) {
    MakeIsland({1, 4});
    for (int k = 0; k < ovorun::kCharacterKinds; ++k) {
        const bool opened = k == 1 || k == 4;
        EXPECT_EQ(Egg(k).activeSelf(), !opened) << k;
        EXPECT_EQ(Monster(k).activeSelf(), opened) << k;
    }
}

TEST_F(EggManagerTest, AnOpenedKindOutOfRangeIsKeptAndLogged) {
    MakeIsland();
    // Set after MakeIsland, whose Clear empties the logs: the message has to come from the
    // InitData call below.
    gm->Data.User.EggOpened = {42};
    island->InitData();
    EXPECT_EQ(gm->Data.User.EggOpened, std::vector<int>{42});
    EXPECT_TRUE(world.logs().Contains("no egg or monster for opened kind 42"));
}

TEST_F(EggManagerTest, UnlockingANewKindSavesAndFliesTheCameraThere) {
    MakeIsland({0});
    Post(GameEvent::SelectEggToUnlock, 3);
    EXPECT_EQ(gm->Data.User.EggOpened, (std::vector<int>{0, 3}));
    EXPECT_EQ(log->Ids(), (std::vector<GameEvent>{GameEvent::SelectEggToUnlock, GameEvent::GotoBreakEgg}));
    EXPECT_EQ(Saved(), (std::vector<int>{0, 3}));
}

TEST_F(EggManagerTest, AnAlreadyOpenedKindGoesStraightToTheEndOfTheRun) {
    MakeIsland({3});
    Post(GameEvent::SelectEggToUnlock, 3);
    EXPECT_EQ(gm->Data.User.EggOpened, std::vector<int>{3});
    EXPECT_EQ(log->Count(GameEvent::GotoBreakEgg), 0);
    EXPECT_EQ(log->Count(GameEvent::FinishBreakEggOrFinishGame), 1);
    EXPECT_EQ(ovorun::GameController::CurrentState, GameState::Transition);
}

TEST_F(EggManagerTest, TheSixthUnlockEmptiesTheSetBeforeTheSave) {
    // Five opened kinds plus kind 5 make six. The stored list must be empty too, which shows that
    // the set is cleared first and saved afterwards.
    MakeIsland({0, 1, 2, 3, 4});
    Post(GameEvent::SelectEggToUnlock, 5);
    EXPECT_TRUE(gm->Data.User.EggOpened.empty());
    EXPECT_TRUE(worlds->needToUpdate);
    EXPECT_TRUE(Saved().empty());
}

TEST_F(EggManagerTest, TheCameraArrivingBurstsTheEggAndWakesTheMonster) {
    MakeIsland();
    Post(GameEvent::SelectEggToUnlock, 2);
    Post(GameEvent::LastCameraActive);
    // The extra 0.05 s steps just past the focus delay, where the egg has burst but the end of the
    // run is not posted yet; that follows within kShowSeconds more.
    world.RunFor(EggManager::kFocusDelay + 0.05f);

    const Posted* focus = log->Last(GameEvent::CameraFocusTarget);
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->param.AsTransform().get(), Egg(2).transform().parent());
    for (int p = 0; p < 3; ++p) {
        // The shells were created bare, so a body found here was added by the burst.
        const auto* body = Egg(2).transform().GetChild(p).gameObject().GetComponent<engine::Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_FALSE(body->isKinematic());
    }
    EXPECT_TRUE(Monster(2).activeSelf());
    EXPECT_EQ(Monster(2).GetComponent<engine::Animator>()->currentStateName(), "Awake");
    EXPECT_EQ(log->Count(GameEvent::FinishBreakEggOrFinishGame), 0);

    world.RunFor(EggManager::kShowSeconds);
    EXPECT_EQ(log->Count(GameEvent::FinishBreakEggOrFinishGame), 1);
}

}  // namespace
}  // namespace playertest
