/*
 * Checks the rules for owning, wearing and pricing hats, wings and pets through ItemCatalog's
 * static functions, which work on the GameManager's Data. The fixture starts a GameManager, then
 * records the equip and unequip events and the saves in Heard. Tests put items straight into
 * Data.User, which posts and saves nothing, call the catalogue, and compare four things: the live
 * data, the recorded events, the number of saves and the document read back from the store. Two
 * tests do without the fixture: one has no listeners for the events, the other needs no world at
 * all.
 */
#include "game/meta/ItemCatalog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/object/GameObject.h"
#include "game/core/CoreServices.h"
#include "game/core/Database.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/GameManager.h"
#include "tests/support/TestWorld.h"

using namespace ovorun;

namespace {

// Every equip and unequip event, with its number, and every committed save.
struct Heard : SaveObserver {
    std::vector<std::pair<GameEvent, int>> events;
    int saves = 0;

    // The handler is given only the parameter, not which event it came from, so the event is a
    // template argument and each instantiation records its own.
    template <GameEvent E>
    void On(const EventParam& param) {
        events.emplace_back(E, param.AsInt());
    }
    void OnSaved(std::string_view) override { ++saves; }
};

template <GameEvent E>
void Listen(Heard& heard) {
    // The delegate keeps a pointer to heard, so heard must stay at the same address for as long as
    // events can be posted.
    RegisterListener(nullptr, E, engine::Bind<&Heard::template On<E>>(&heard));
}

class ItemCatalogTest : public ::testing::Test {
protected:
    void SetUp() override {
        gm = &engine::GameObject::Create("GameManager").AddComponent<GameManager>();
        // The manager gets its first frame before anything is recorded, so whatever it posts or
        // saves while starting stays out of the counts.
        world.Frames(1);
        Listen<GameEvent::EquipHatItem>(heard);
        Listen<GameEvent::EquipWingItem>(heard);
        Listen<GameEvent::EquipPetItem>(heard);
        Listen<GameEvent::UnEquipHatItem>(heard);
        Listen<GameEvent::UnEquipWingItem>(heard);
        Listen<GameEvent::UnEquipPetItem>(heard);
        world.engine().Observe<SaveObserver>(&heard);
    }
    // heard is declared after world and so is destroyed before it; the observer has to be taken
    // out while both still exist.
    void TearDown() override { world.engine().StopObserving<SaveObserver>(&heard); }

    // Reads the store, not gm->Data, so it shows only what a save has committed. Load's result is
    // dereferenced unchecked: call this only after a save.
    GameData Stored() { return *Database::Load(*world.engine().store()); }

    testsupport::TestWorld world;
    GameManager* gm = nullptr;
    Heard heard;
};

using Events = std::vector<std::pair<GameEvent, int>>;

TEST_F(ItemCatalogTest, GrantingTwiceKeepsOneEntryWearsItAndSaves) {
    gm->Data.User.PetOwned = {2};
    ASSERT_TRUE(ItemCatalog::Grant(ItemType::Pet, 7, SaveNow::Yes));
    // Granting an owned pet again still succeeds, wears it, posts the event and saves, but adds no
    // second 7 to the list.
    ASSERT_TRUE(ItemCatalog::Grant(ItemType::Pet, 7, SaveNow::Yes));

    EXPECT_EQ(gm->Data.User.PetOwned, (std::vector<int>{2, 7}));
    EXPECT_EQ(ItemCatalog::InUse(ItemType::Pet), 7);
    EXPECT_EQ(heard.events, (Events{{GameEvent::EquipPetItem, 7}, {GameEvent::EquipPetItem, 7}}));
    EXPECT_EQ(heard.saves, 2);
    EXPECT_EQ(Stored().User.PetOwned, (std::vector<int>{2, 7}));
    EXPECT_EQ(Stored().User.petInUse, 7);
    // The 14 pets without 2 and 7, in rising order.
    EXPECT_EQ(ItemCatalog::NotOwned(ItemType::Pet), (std::vector<int>{0, 1, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13}));
}

TEST_F(ItemCatalogTest, EquipAndUnequipPostTheKindsEventWithTheNumber) {
    gm->Data.User.HatOwned = {1, 4};
    gm->Data.User.WingOwned = {9};

    // With SaveNow::No the event is posted but nothing is written; the hat reaches the store with
    // the wing's save on the next line, because a save writes the whole document.
    EXPECT_TRUE(ItemCatalog::Equip(ItemType::Hat, 4, SaveNow::No));
    EXPECT_TRUE(ItemCatalog::Equip(ItemType::Wing, 9, SaveNow::Yes));
    EXPECT_EQ(Stored().User.hatInUse, 4);  // the wing's save carries the hat along
    EXPECT_EQ(Stored().User.wingInUse, 9);
    EXPECT_TRUE(ItemCatalog::Unequip(ItemType::Hat, SaveNow::Yes));
    EXPECT_FALSE(ItemCatalog::Unequip(ItemType::Hat, SaveNow::Yes));  // nothing worn any more

    EXPECT_EQ(heard.events, (Events{{GameEvent::EquipHatItem, 4},
                                    {GameEvent::EquipWingItem, 9},
                                    {GameEvent::UnEquipHatItem, 4}}));
    // One save for the wing and one for taking off the hat. The second Unequip returns false and
    // leaves no event, save or error behind.
    EXPECT_EQ(heard.saves, 2);
    EXPECT_EQ(Stored().User.hatInUse, -1);
    EXPECT_EQ(Stored().User.wingInUse, 9);
    EXPECT_EQ(Stored().User.HatOwned, (std::vector<int>{1, 4}));  // taking off keeps it owned
    EXPECT_EQ(world.Errors(), 0);
}

TEST_F(ItemCatalogTest, NumbersOutsideTheKindOrNotOwnedAreRefusedWithAnError) {
    gm->Data.User.PetOwned = {3};
    gm->Data.User.petInUse = 3;
    // The calls are wrapped in functions so that none runs before the data is copied below; each
    // then runs inside the loop, between two readings of the error count.
    const struct {
        const char* what;
        std::function<bool()> act;
    } refused[] = {
        {"a negative hat", [] { return ItemCatalog::Grant(ItemType::Hat, -1, SaveNow::Yes); }},
        {"hat 10", [] { return ItemCatalog::Grant(ItemType::Hat, 10, SaveNow::Yes); }},
        {"wing 10", [] { return ItemCatalog::Grant(ItemType::Wing, 10, SaveNow::Yes); }},
        {"pet 14", [] { return ItemCatalog::Grant(ItemType::Pet, 14, SaveNow::Yes); }},
        {"a kind that is none", [] { return ItemCatalog::Grant(static_cast<ItemType>(3), 0, SaveNow::Yes); }},
        {"wearing a pet not owned", [] { return ItemCatalog::Equip(ItemType::Pet, 5, SaveNow::Yes); }},
        {"wearing pet 14", [] { return ItemCatalog::Equip(ItemType::Pet, 14, SaveNow::Yes); }},
    };
    const GameData before = gm->Data;
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        const int errors = world.Errors();
        EXPECT_FALSE(c.act());
        // The error count runs on through the whole test, so the difference is what shows that
        // this one call reported exactly one error.
        EXPECT_EQ(world.Errors() - errors, 1);
    }
    // Checked before the successful grant at the end, which does change the data.
    EXPECT_TRUE(gm->Data == before);
    EXPECT_TRUE(heard.events.empty());
    EXPECT_EQ(heard.saves, 0);
    // The last pet of the catalogue is a real one.
    EXPECT_TRUE(ItemCatalog::Grant(ItemType::Pet, 13, SaveNow::No));
}

// Nobody listens to the equip events here, and posting them must still not count as an error. The
// wing can be put on again after Unequip because it stays owned.
TEST(ItemCatalogAloneTest, WithNoCreatureInTheSceneGrantingIsSavedWithoutAnError) {
    testsupport::TestWorld world;
    GameManager& gm = engine::GameObject::Create("GameManager").AddComponent<GameManager>();
    world.Frames(1);
    EXPECT_TRUE(ItemCatalog::Grant(ItemType::Wing, 3, SaveNow::Yes));
    EXPECT_TRUE(ItemCatalog::Unequip(ItemType::Wing, SaveNow::Yes));
    EXPECT_TRUE(ItemCatalog::Equip(ItemType::Wing, 3, SaveNow::Yes));
    EXPECT_EQ(gm.Data.User.WingOwned, std::vector<int>{3});
    EXPECT_EQ(Database::Load(*world.engine().store())->User.wingInUse, 3);
    EXPECT_EQ(world.Errors(), 0);
}

TEST(ItemCatalogPricesTest, PricesLevelsAndCountsFollowTheShopTable) {
    // The three hat prices checked fit 5250 + 1750 × number: 5250 + 1750 × 9 = 21000 for the last
    // hat.
    EXPECT_EQ(ItemCatalog::HatPrice(0), 5250);
    EXPECT_EQ(ItemCatalog::HatPrice(2), 8750);
    EXPECT_EQ(ItemCatalog::HatPrice(9), 21000);
    EXPECT_EQ(ItemCatalog::WingPrice(0), 4000);
    EXPECT_EQ(ItemCatalog::WingPrice(9), 40000);
    // The three levels checked fit first argument × (second + 1): 3 × 5 = 15, and 0 for a first
    // argument of 0, whatever the number.
    EXPECT_EQ(ItemCatalog::RequiredLevel(1, 1), 2);
    EXPECT_EQ(ItemCatalog::RequiredLevel(3, 4), 15);
    EXPECT_EQ(ItemCatalog::RequiredLevel(0, 13), 0);  // pets need no level by default
    EXPECT_EQ(ItemCatalog::Count(ItemType::Hat), GameManager::NumberOfHat);
    EXPECT_EQ(ItemCatalog::Count(ItemType::Wing), GameManager::NumberOfWing);
    EXPECT_EQ(ItemCatalog::Count(ItemType::Pet), 14);
    // Numbers start at 0, so a count of 14 makes 13 the last pet, and wing 10 is the first number
    // past the end.
    EXPECT_FALSE(ItemCatalog::IsItem(ItemType::Wing, 10));
    EXPECT_TRUE(ItemCatalog::IsItem(ItemType::Pet, 13));
    EXPECT_EQ(ItemCatalog::EquipEvent(ItemType::Pet), GameEvent::EquipPetItem);
    EXPECT_EQ(ItemCatalog::UnequipEvent(ItemType::Wing), GameEvent::UnEquipWingItem);
}

}  // namespace
