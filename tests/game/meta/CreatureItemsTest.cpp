// The worn items on the real runner: its template's containers, attach points
// and the catalogue's models, driven by the events the game posts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/object/Transform.h"
#include "engine/render/MeshFilter.h"
#include "game/core/Database.h"
#include "game/meta/ItemCatalog.h"
#include "game/meta/ItemContainer.h"
#include "game/meta/PetContainer.h"
#include "game/meta/WingContainer.h"
#include "game/player/CharacterShape.h"
#include "tests/game/player/PlayerFixture.h"

namespace {

using namespace ovorun;
using playertest::PlayerTest;

class CreatureItemsTest : public PlayerTest {
protected:
    CreatureItemSlot& Slot(ItemType type) {
        engine::GameObject& runner = player->gameObject();
        switch (type) {
            case ItemType::Hat:
                return *runner.GetComponent<ItemContainer>();
            case ItemType::Wing:
                return *runner.GetComponent<WingContainer>();
            default:
                return *runner.GetComponent<PetContainer>();
        }
    }
    // The numbers whose models are shown, in item order.
    std::vector<int> Shown(ItemType type) {
        std::vector<int> shown;
        for (int n = 0; n < ItemCatalog::Count(type); ++n)
            if (engine::GameObject* model = Slot(type).Model(n); model && model->activeInHierarchy())
                shown.push_back(n);
        return shown;
    }
    int StoredInUse(ItemType type) {
        const GameData::UserData stored = Database::Load(*world.engine().store())->User;
        return type == ItemType::Hat ? stored.hatInUse : type == ItemType::Wing ? stored.wingInUse : stored.petInUse;
    }
    // Builds the runner again, as the next level's scene does, with the save as it stands.
    void NextRun() {
        engine::Destroy(*root);
        world.Frames(1);
        root = &engine::Instantiate(PlayerTemplate(Tuning{}, {*startPos, *fightPosition}));
        wrapper = &root->transform();
        player = root->GetComponentInChildren<PlayerController>();
        world.Frames(1);
    }
};

TEST_F(CreatureItemsTest, AHatEquippedBeforeTheEggBreaksShowsOnlyOnceItHasBroken) {
    gm->Data.User.HatOwned = {2, 4};
    ASSERT_TRUE(ItemCatalog::Equip(ItemType::Hat, 2, SaveNow::Yes));
    world.Frames(2);
    EXPECT_EQ(Slot(ItemType::Hat).current(), 2);
    EXPECT_TRUE(Shown(ItemType::Hat).empty());

    Post(GameEvent::FinishBreakEgg);
    EXPECT_EQ(Shown(ItemType::Hat), std::vector<int>{2});
    // On its attach point on the head.
    EXPECT_EQ(Slot(ItemType::Hat).Model(2)->transform().parent()->gameObject().name(), "HatPoint");

    // From then on a change shows at once; taking it off is saved.
    ASSERT_TRUE(ItemCatalog::Equip(ItemType::Hat, 4, SaveNow::Yes));
    EXPECT_EQ(Shown(ItemType::Hat), std::vector<int>{4});
    Post(GameEvent::UnEquipHatItem, 4);
    EXPECT_TRUE(Shown(ItemType::Hat).empty());
    EXPECT_EQ(StoredInUse(ItemType::Hat), -1);  // the container saves what it changed
    EXPECT_EQ(world.Errors(), 0);
}

struct KindCase {
    ItemType type;
    GameEvent reveal;  // TransitionState stands for "none needed" (the pet)
};

class CreatureItemsKindTest : public CreatureItemsTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(CreatureItemsKindTest, AnItemNotOwnedIsWornThisRunButNotRecorded) {
    const auto [type, reveal] = GetParam();
    ASSERT_TRUE(ItemCatalog::Grant(type, 1, SaveNow::Yes));
    if (reveal != GameEvent::TransitionState) Post(reveal);
    EXPECT_EQ(Shown(type), std::vector<int>{1});

    Post(ItemCatalog::EquipEvent(type), 6);  // what the reward pickup posts

    EXPECT_EQ(Shown(type), std::vector<int>{6});
    EXPECT_EQ(Slot(type).current(), 6);
    EXPECT_EQ(ItemCatalog::InUse(type), 1);
    EXPECT_EQ(StoredInUse(type), 1);

    // The next run wears the player's own item again.
    NextRun();
    if (reveal != GameEvent::TransitionState) Post(reveal);
    EXPECT_EQ(Shown(type), std::vector<int>{1});
    EXPECT_EQ(world.Errors(), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, CreatureItemsKindTest,
                         ::testing::Values(KindCase{ItemType::Hat, GameEvent::FinishBreakEgg},
                                           KindCase{ItemType::Wing, GameEvent::FirstPort},
                                           KindCase{ItemType::Pet, GameEvent::TransitionState}),
                         [](const auto& info) { return std::string(ItemCatalog::Name(info.param.type)); });

TEST_F(CreatureItemsTest, ThePetRunsFromTheStartAndTheWingsFromTheFirstGate) {
    gm->Data.User.PetOwned = {3};
    gm->Data.User.petInUse = 3;
    gm->Data.User.WingOwned = {5};
    gm->Data.User.wingInUse = 5;
    NextRun();
    EXPECT_EQ(Shown(ItemType::Pet), std::vector<int>{3});
    EXPECT_TRUE(Shown(ItemType::Wing).empty());

    Post(GameEvent::FirstPort);
    EXPECT_EQ(Shown(ItemType::Wing), std::vector<int>{5});
    // The pet goes where the runner goes.
    const engine::Vector3 before = Slot(ItemType::Pet).Model(3)->transform().position();
    wrapper->SetPosition(wrapper->position() + engine::Vector3(0.0f, 0.0f, 10.0f));
    EXPECT_NEAR(Slot(ItemType::Pet).Model(3)->transform().position().z - before.z, 10.0f, 1e-3f);
}

TEST_F(CreatureItemsTest, TheHatStaysOnTopOfWhicheverHeadIsShownAsTheCreatureGrows) {
    ASSERT_TRUE(ItemCatalog::Grant(ItemType::Hat, 0, SaveNow::No));
    Post(GameEvent::FinishBreakEgg);
    CharacterShape& shape = *player->_characterShape;
    const engine::Transform& hat = Slot(ItemType::Hat).Model(0)->transform();
    // The world height of the top of a shown head.
    auto headTop = [&](int kind) {
        const engine::Transform& head = shape.characters[static_cast<size_t>(kind)].head->transform();
        const engine::Bounds& box = head.gameObject().GetComponent<engine::MeshFilter>()->sharedMesh()->bounds();
        return head.TransformPoint(box.center + engine::Vector3(0.0f, box.extents.y, 0.0f)).y;
    };

    float previous = 0.0f;
    for (int kind : {0, 1}) {  // a tall Dino head, then a flat Gozilla one
        SCOPED_TRACE(kind);
        for (const Shape& s : shape.characters) s.head->SetActive(false);
        shape.ChangeHeadShape(kind);
        world.Frames(1);
        EXPECT_NEAR(hat.position().y, headTop(kind), 0.06f);
        EXPECT_NE(hat.position().y, previous);
        previous = hat.position().y;
    }
    wrapper->SetLocalScale(wrapper->localScale() * 1.5f);
    world.Frames(1);
    EXPECT_NEAR(hat.position().y, headTop(1), 0.09f);
}

}  // namespace
