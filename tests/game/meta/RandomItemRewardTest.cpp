/*
 * Checks the pickups that offer a random hat, wing or pet: what each one draws, when it is shown
 * and what touching it does. The fixture puts the pickups, the preview with their models and the
 * creature's wing container into one level, so a test first writes the player's data and then
 * calls Start(). The drawn index is followed from the pickup to its model and the reported
 * placement, and after a touch to the posted events and the preview. Where several items could be
 * drawn, the checks compare these places with each other instead of naming a fixed item.
 */
#include "game/meta/RandomItemReward.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/Database.h"
#include "game/core/GameManager.h"
#include "game/core/RunRecorder.h"
#include "game/meta/ItemPreview.h"
#include "game/meta/WingContainer.h"
#include "tests/game/player/PlayerFixture.h"
#include "tests/support/TestWorld.h"

using namespace ovorun;

namespace {

// The trace's view of what the level placed.
struct Placements : RunRecorder {
    std::vector<std::string> placed;  // "pool templ"
    // Keeps the pool and the template name, as in "RewardItem Hat 3", and ignores the position and
    // the number. The tests therefore fix what was placed and in which order, but not where.
    void Placed(std::string_view pool, std::string_view templ, const engine::Vector3&, int) override {
        placed.push_back(std::string(pool) + " " + std::string(templ));
    }
};

// Models that say which item they are.
std::vector<engine::Template> Models(std::string_view kind, int count) {
    // Names count from zero, so the number in a name is the item's index in its list. The builder
    // function does nothing, because the tests read only the name.
    std::vector<engine::Template> models;
    for (int n = 0; n < count; ++n)
        models.emplace_back(std::string(kind) + " " + std::to_string(n), [](engine::GameObject&) {});
    return models;
}

// A level with a hat, a wing and a pet pickup, the preview that holds them, and
// the wing container of the creature. Nothing starts until Start() runs a frame.
class RandomItemRewardTest : public ::testing::Test {
protected:
    void SetUp() override {
        gm = &engine::GameObject::Create("GameManager").AddComponent<GameManager>();
        log = &engine::GameObject::Create("EventLog").AddComponent<playertest::EventLog>();
        // Attached before Start(), since placements are reported while the pickups start and an
        // observer added later would miss them.
        world.engine().Observe<RunRecorder>(&placements);
    }
    // placements is declared after world and is therefore destroyed first. Without this the engine
    // would still hold a pointer to it while world is being torn down.
    void TearDown() override { world.engine().StopObserving<RunRecorder>(&placements); }

    void Start() {
        engine::Engine& e = world.engine();
        // The lists below are filled after AddComponent has returned. The build bracket keeps the
        // components from starting half wired, and the first frame then starts them with
        // everything in place.
        e.BeginBuild();
        for (ItemType type : ItemCatalog::kTypes) {
            engine::GameObject& go = engine::GameObject::Create(std::string(ItemCatalog::Name(type)) + " pickup");
            go.AddComponent<engine::BoxCollider>(engine::Vector3(3.0f)).SetIsTrigger(true);
            auto& reward = go.AddComponent<RandomItemReward>();
            reward.type = type;
            // Stored in the order of kTypes. Pickup() indexes this list by the enum value, so the
            // two orders have to agree.
            pickups.push_back(&reward);
        }
        preview = &engine::GameObject::Create("ItemPreview").AddComponent<ItemPreview>();
        preview->listHat = Models("Hat", 10);
        preview->listWing = Models("Wing", 10);
        preview->listPet = Models("Pet", 14);
        for (RandomItemReward* reward : pickups) preview->rewardItemList.emplace_back(reward->gameObject());
        wings = &engine::GameObject::Create("Creature").AddComponent<WingContainer>();
        wings->wingItems = Models("Wing", 10);
        e.EndBuild();
        world.Frames(1);
    }

    RandomItemReward& Pickup(ItemType type) { return *pickups[static_cast<size_t>(type)]; }
    bool Shown(ItemType type) { return Pickup(type).gameObject().activeSelf(); }
    // The name of the model the pickup shows, empty for none.
    std::string ModelOn(ItemType type) {
        // The model is looked for as the first child. A pickup without children gives an empty
        // name, which a test can compare like any other.
        const engine::Transform& t = Pickup(type).transform();
        return t.childCount() ? t.GetChild(0).gameObject().name() : std::string();
    }
    // Makes a bare collider with the given tag. Tests pass it to OnTriggerEnter themselves, so no
    // physics step or real overlap is needed.
    engine::Collider& Toucher(const char* tag) {
        engine::GameObject& go = engine::GameObject::Create(tag);
        go.SetTag(tag);
        return go.AddComponent<engine::BoxCollider>();
    }

    testsupport::TestWorld world;
    GameManager* gm = nullptr;
    playertest::EventLog* log = nullptr;
    Placements placements;
    std::vector<RandomItemReward*> pickups;
    ItemPreview* preview = nullptr;
    WingContainer* wings = nullptr;
};

TEST_F(RandomItemRewardTest, APlayerOwningAllFourteenPetsNeverSeesAPetPickup) {
    // An even level shows the pickups, so the missing pet can only be due to the pets already
    // owned, numbers 0 to 13.
    gm->Data.User.Level = 2;
    gm->Data.User.PetOwned.resize(14);
    std::iota(gm->Data.User.PetOwned.begin(), gm->Data.User.PetOwned.end(), 0);
    Start();

    EXPECT_FALSE(Shown(ItemType::Pet));
    EXPECT_EQ(Pickup(ItemType::Pet).index, -1);
    EXPECT_EQ(ModelOn(ItemType::Pet), "");
    EXPECT_TRUE(Shown(ItemType::Hat));
    const int hat = Pickup(ItemType::Hat).index;
    // The pickup carries an instance of the template, and its name has "(Clone)" added. The
    // placement below is reported under the template's own name.
    EXPECT_EQ(ModelOn(ItemType::Hat), "Hat " + std::to_string(hat) + "(Clone)");
    // The whole list is compared, so a pet placement, a second report or another order than hat
    // before wing would fail.
    EXPECT_EQ(placements.placed, (std::vector<std::string>{
                                     "RewardItem Hat " + std::to_string(hat),
                                     "RewardItem Wing " + std::to_string(Pickup(ItemType::Wing).index)}));
    EXPECT_EQ(world.Errors(), 0);
}

TEST_F(RandomItemRewardTest, CandidatesLeaveOutWhatIsOwnedAndTheHatBeingEarned) {
    gm->Data.User.Level = 4;
    // Of the ten hats only 3 and 5 are not owned, and 5 is the current bonus item, which leaves 3.
    // Wings 0 to 8 are owned, which leaves 9. With one candidate each, the random draw has a
    // certain result, while all 14 pets remain.
    gm->Data.User.HatOwned = {0, 1, 2, 4, 6, 7, 8, 9};
    gm->Data.User.currentItemBonus = 5;
    gm->Data.User.WingOwned = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    Start();

    EXPECT_EQ(Pickup(ItemType::Hat).listIndex, std::vector<int>{3});
    EXPECT_EQ(Pickup(ItemType::Hat).index, 3);
    EXPECT_EQ(Pickup(ItemType::Wing).index, 9);
    EXPECT_EQ(Pickup(ItemType::Pet).listIndex.size(), 14u);
}

class RandomItemRewardLevelTest : public RandomItemRewardTest, public ::testing::WithParamInterface<int> {};

TEST_P(RandomItemRewardLevelTest, OnlyEvenLevelsShowThePickups) {
    const int level = GetParam();
    gm->Data.User.Level = level;
    Start();
    const bool even = level % 2 == 0;
    for (ItemType type : ItemCatalog::kTypes) {
        SCOPED_TRACE(ItemCatalog::Name(type));
        EXPECT_EQ(Shown(type), even);
        // A hidden pickup never starts, so it draws nothing.
        EXPECT_EQ(Pickup(type).index != -1, even);
    }
}

// Levels 1 and 3 must hide the pickups, while 2 and 10 must show them.
INSTANTIATE_TEST_SUITE_P(Levels, RandomItemRewardLevelTest, ::testing::Values(1, 2, 3, 10));

TEST_F(RandomItemRewardTest, TheRunnerWearsTheTouchedItemForThisRunAndAllPickupsGo) {
    gm->Data.User.Level = 2;
    // Wing 7 is owned, worn and saved. The offer must therefore be another wing, and the save
    // holds a value that would show if it were overwritten.
    gm->Data.User.WingOwned = {7};
    gm->Data.User.wingInUse = 7;
    Database::SaveData();
    Start();
    // Drops what was posted during the start, so the list compared below holds only the events of
    // the touch.
    log->posted.clear();
    RandomItemReward& pickup = Pickup(ItemType::Wing);
    const int offered = pickup.index;
    ASSERT_NE(offered, 7);
    // Ready on the creature before the run, hidden until the first gate shows the wings.
    ASSERT_NE(wings->Model(offered), nullptr);
    EXPECT_FALSE(wings->Model(offered)->activeSelf());

    pickup.OnTriggerEnter(Toucher("Player"));

    // Equipping is posted before the reward event, and it carries the offered index as its
    // parameter.
    EXPECT_EQ(log->Ids(), (std::vector<GameEvent>{GameEvent::EquipWingItem, GameEvent::GetRewardItem}));
    EXPECT_EQ(log->posted[0].param.AsInt(), offered);
    EXPECT_EQ(preview->typeChoose, ItemType::Wing);
    EXPECT_EQ(preview->index, offered);
    for (ItemType type : ItemCatalog::kTypes) EXPECT_FALSE(Shown(type));
    // Worn on the creature, but the save still wears the player's own wings.
    EXPECT_EQ(wings->currentWingActive(), offered);
    EXPECT_EQ(gm->Data.User.wingInUse, 7);
    // Reads the save back from the store. If the offered wing had been written to wingInUse, live
    // or saved, the player would still be wearing it after this run.
    EXPECT_EQ(Database::Load(*world.engine().store())->User.wingInUse, 7);
}

TEST_F(RandomItemRewardTest, SomethingElseTouchingRecordsTheItemButPutsNothingOn) {
    gm->Data.User.Level = 2;
    Start();
    log->posted.clear();
    RandomItemReward& pickup = Pickup(ItemType::Hat);

    pickup.OnTriggerEnter(Toucher("Untagged"));

    // There is no equip event, because the tag of the toucher decides that part. The reward event
    // and the preview's choice do not depend on it.
    EXPECT_EQ(log->Ids(), std::vector<GameEvent>{GameEvent::GetRewardItem});
    EXPECT_EQ(preview->typeChoose, ItemType::Hat);
    EXPECT_EQ(preview->index, pickup.index);
}

}  // namespace
