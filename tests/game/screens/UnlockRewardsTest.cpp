// What a won run's rewards do after the bonus layer opens: the unlock bar's
// three steps with the popup at the third, the boost by video, the unlock
// popup's claim and refusal (and which hat it aims at next), and the offer of
// the item picked up on the road, kept for a video or dropped.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/ItemCatalog.h"
#include "game/meta/ItemPreview.h"
#include "game/screens/BonusLayer.h"
#include "game/screens/PopupOfferNewItem.h"
#include "game/screens/PopupUnlockProgress.h"
#include "game/screens/UnlockItemLayer.h"
#include "tests/game/screens/ScreenFixture.h"

namespace screentest {
namespace {

using ovorun::ItemCatalog;
using ovorun::ItemType;
using ovorun::PopupOfferNewItem;
using ovorun::PopupUnlockProgress;

// Stands in for the creature's item containers: counts what is put on.
class Wardrobe : public engine::Component {
public:
    int equipped = 0;

    void Awake() override {
        // One handler serves all three events, so the count tells how many items were put on but
        // not of which kind.
        for (GameEvent id : {GameEvent::EquipHatItem, GameEvent::EquipWingItem, GameEvent::EquipPetItem})
            ovorun::RegisterListener(this, id, engine::Bind<&Wardrobe::OnEquip>(this));
    }

private:
    void OnEquip(const ovorun::EventParam&) { ++equipped; }
};

class UnlockRewardsTest : public ScreenTest {
protected:
    void SetUp() override {
        // This has to come first: it creates the game manager behind User() and the screen used
        // below.
        ScreenTest::SetUp();
        wardrobe = &engine::GameObject::Create("Wardrobe").AddComponent<Wardrobe>();
        User().firstTimePlay = false;
        // With this flag set the unlock popup gives its hat for free. It is cleared so that the
        // claims need a video, and the first-play test sets it again.
        screen->firstPlayRun = false;
        User().Level = 5;
    }
    // Through the fight to the win; the bonus layer opens 1.25 s later.
    void Win() {
        for (GameState state : {GameState::Play, GameState::BreakEgg, GameState::Evolve, GameState::Fighting,
                                GameState::EndFight, GameState::Win})
            Enter(state);
        // Just past the opening, so the unlock bar has not finished its step yet; tests that need
        // the step wait another 0.8 s.
        world.RunFor(1.3f);
    }
    ovorun::UnlockItemLayer& Unlock() { return *screen->runEnd.bonusLayer->unlockItem; }
    void OwnHats(std::vector<int> hats) { User().HatOwned = std::move(hats); }
    Wardrobe* wardrobe = nullptr;
    // A popup that is closing can still be the Instance, so it counts as open only while it is not
    // closing.
    static bool UnlockPopupOpen() { return PopupUnlockProgress::Instance && !PopupUnlockProgress::Instance->isClosing(); }
    // The unlock popup, opened by a full bar.
    void OpenUnlockPopup() {
        // Two steps are already taken, and the step of the win is the third, which fills the bar.
        User().unlockProgress = 2;
        Win();
        world.RunFor(0.8f);
        // A failed ASSERT leaves only this helper; the calling test carries on after it.
        ASSERT_TRUE(UnlockPopupOpen());
    }
};

struct StepRow {
    int before;
    int after;
    const char* text;
    bool popup;
};

class UnlockStepTest : public UnlockRewardsTest, public ::testing::WithParamInterface<StepRow> {};

TEST_P(UnlockStepTest, AWonRunTakesOneStepAndTheThirdOpensThePopup) {
    User().unlockProgress = GetParam().before;
    Win();
    world.RunFor(0.8f);
    EXPECT_EQ(User().unlockProgress, GetParam().after);
    EXPECT_EQ(Unlock().progress->text(), GetParam().text);
    // The image covers the part still missing, so it shrinks as the bar advances: step 1 leaves
    // 0.667, step 2 leaves 0.333, and the reset to 0 covers it fully again.
    EXPECT_NEAR(Unlock().imageFill->fillAmount(), 1.0f - GetParam().after / 3.0f, 1e-4f);
    EXPECT_EQ(UnlockPopupOpen(), GetParam().popup);
}

// The third step wraps from 2 to 0 instead of staying at 3, and the text after the reset has a
// space before the percent sign.
INSTANTIATE_TEST_SUITE_P(UnlockItemLayer, UnlockStepTest,
                         ::testing::Values(StepRow{0, 1, "33%", false}, StepRow{1, 2, "66%", false},
                                           StepRow{2, 0, "0 %", true}),
                         [](const ::testing::TestParamInfo<StepRow>& row) {
                             // GoogleTest needs a unique name of letters, digits and underscores
                             // for each row; the starting step provides one.
                             return "FromStep" + std::to_string(row.param.before);
                         });

TEST_F(UnlockRewardsTest, TheBoostByVideoFinishesTheHatFromTheFirstStep) {
    Win();
    world.RunFor(0.8f);
    ASSERT_EQ(User().unlockProgress, 1);
    ASSERT_TRUE(Press("unlockFasterBtn"));
    EXPECT_EQ(ads.rewarded, std::vector<std::string>{"UnlockFasterAds"});
    EXPECT_FALSE(UnlockPopupOpen());
    // The win took the first step, and the paid video takes the two remaining ones together, so
    // the popup opens and the progress is back at 0.
    ads.PayReward();
    world.RunFor(0.8f);
    EXPECT_TRUE(UnlockPopupOpen());
    EXPECT_EQ(User().unlockProgress, 0);
}

TEST_F(UnlockRewardsTest, TheClaimGrantsAndWearsTheHatForAVideoAndAimsAtTheNext) {
    OwnHats({0, 1, 2});
    OpenUnlockPopup();
    // The target is read before the claim, because the layer aims at another hat once this one is
    // taken.
    const int hat = Unlock().randomSpriteItemReward;
    ASSERT_FALSE(ItemCatalog::Owns(ItemType::Hat, hat));
    EXPECT_EQ(PopupUnlockProgress::Instance->hatName->text(), PopupUnlockProgress::HatTitle(hat));
    EXPECT_TRUE(PopupUnlockProgress::Instance->defaultUI->activeSelf());
    ASSERT_TRUE(Press("ClaimButton"));
    ASSERT_EQ(ads.rewarded, std::vector<std::string>{"GetItemAfterWin"});
    // Asking for the video grants nothing; the hat is owned, in use and put on only after
    // PayReward.
    EXPECT_FALSE(ItemCatalog::Owns(ItemType::Hat, hat));
    ads.PayReward();
    EXPECT_TRUE(ItemCatalog::Owns(ItemType::Hat, hat));
    EXPECT_EQ(User().hatInUse, hat);
    EXPECT_EQ(wardrobe->equipped, 1);
    EXPECT_TRUE(PopupUnlockProgress::Instance->ownedFx->activeSelf());
    world.RunFor(1.2f);
    EXPECT_FALSE(UnlockPopupOpen());
    const int next = Unlock().randomSpriteItemReward;
    EXPECT_FALSE(ItemCatalog::Owns(ItemType::Hat, next));
    // The new target is also stored in the user's data, and the two must agree.
    EXPECT_EQ(User().currentItemBonus, next);
}

TEST_F(UnlockRewardsTest, OnTheVeryFirstPlayTheHatIsFree) {
    // Set before the popup opens, so that it comes up in its first-time form. The claim then
    // grants the hat without any reward being paid.
    screen->firstPlayRun = true;
    OpenUnlockPopup();
    EXPECT_TRUE(PopupUnlockProgress::Instance->firstTimeUI->activeSelf());
    const int hat = Unlock().randomSpriteItemReward;
    ASSERT_TRUE(Press("ClaimButton"));
    EXPECT_TRUE(ads.rewarded.empty());
    EXPECT_TRUE(ItemCatalog::Owns(ItemType::Hat, hat));
}

TEST_F(UnlockRewardsTest, TakingTheTenthHatHidesTheUnlockBar) {
    // Nine of the ten hats are owned, so the otherwise random target can only be 9.
    OwnHats({0, 1, 2, 3, 4, 5, 6, 7, 8});
    OpenUnlockPopup();
    EXPECT_EQ(Unlock().randomSpriteItemReward, 9);
    ads.enabled = false;
    ASSERT_TRUE(Press("ClaimButton"));
    world.RunFor(1.2f);
    EXPECT_TRUE(ItemCatalog::Owns(ItemType::Hat, 9));
    EXPECT_FALSE(screen->runEnd.bonusLayer->unlockItemLayer->activeSelf());
}

struct RefuseRow {
    std::vector<int> owned;
    // Whether the target after the refusal must be the hat that was just refused.
    bool sameTarget;
};

class RefuseTest : public UnlockRewardsTest, public ::testing::WithParamInterface<RefuseRow> {};

TEST_P(RefuseTest, RefusingAfterTheFadeAimsAtAnotherMissingHatWhileOneIsLeft) {
    OwnHats(GetParam().owned);
    OpenUnlockPopup();
    const int refused = Unlock().randomSpriteItemReward;
    world.RunFor(2.0f);
    EXPECT_FALSE(Press("ignoreButton"));  // still fading in
    world.RunFor(0.5f);
    ASSERT_TRUE(Press("ignoreButton"));
    world.RunFor(0.3f);
    EXPECT_FALSE(UnlockPopupOpen());
    EXPECT_FALSE(ItemCatalog::Owns(ItemType::Hat, refused));
    const int target = Unlock().randomSpriteItemReward;
    // Whatever the random choice was, the new target is compared with the refused one, so no hat
    // id has to be fixed here.
    EXPECT_EQ(target == refused, GetParam().sameTarget);
    EXPECT_FALSE(ItemCatalog::Owns(ItemType::Hat, target));
    EXPECT_EQ(User().currentItemBonus, target);
}

// With eight hats owned, 8 and 9 are missing, and refusing one must lead to the other. With nine
// owned only 9 is left, so the same hat has to come up again.
INSTANTIATE_TEST_SUITE_P(PopupUnlockProgress, RefuseTest,
                         ::testing::Values(RefuseRow{{0, 1, 2, 3, 4, 5, 6, 7}, false},
                                           RefuseRow{{0, 1, 2, 3, 4, 5, 6, 7, 8}, true}),
                         [](const ::testing::TestParamInfo<RefuseRow>& row) {
                             return std::to_string(row.param.owned.size()) + "HatsOwned";
                         });

// A run that picked up wing 4 on the road: the offer comes before the unlock step.
class OfferTest : public UnlockRewardsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(OfferTest, TheRoadItemIsKeptForAVideoOrDroppedAndTheBarMovesAfter) {
    const bool keep = GetParam();
    // The preview has to exist with its type and index set before the win, as the offer is already
    // open when Win returns.
    engine::GameObject& level = engine::GameObject::Create("ItemPreview");
    ovorun::ItemPreview& preview = level.AddComponent<ovorun::ItemPreview>();
    preview.typeChoose = ItemType::Wing;
    preview.index = 4;
    Win();
    ASSERT_NE(PopupOfferNewItem::Instance.get(), nullptr);
    world.RunFor(0.8f);
    // The same 0.8 s completes the step when there is no offer, so a progress of 0 here shows that
    // the bar is really held back.
    EXPECT_EQ(User().unlockProgress, 0);  // waits for the offer
    if (keep) {
        ASSERT_TRUE(Press("AcceptButton"));
        ASSERT_EQ(ads.rewarded, std::vector<std::string>{"GiftAds"});
        ads.PayReward();
    } else {
        ASSERT_TRUE(Press("closeBtn"));
    }
    world.RunFor(0.8f);
    EXPECT_EQ(PopupOfferNewItem::Instance.get(), nullptr);
    EXPECT_EQ(ItemCatalog::Owns(ItemType::Wing, 4), keep);
    // -1 means that no wing is worn, which is what a dropped offer must leave behind.
    EXPECT_EQ(User().wingInUse, keep ? 4 : -1);
    // Both answers release the bar, and it moves by exactly one step.
    EXPECT_EQ(User().unlockProgress, 1);
}

INSTANTIATE_TEST_SUITE_P(PopupOfferNewItem, OfferTest, ::testing::Bool());

TEST_F(UnlockRewardsTest, AnOfferedPetAlreadyOwnedIsWornWithoutASecondCopy) {
    User().PetOwned = {6};
    engine::GameObject& level = engine::GameObject::Create("ItemPreview");
    ovorun::ItemPreview& preview = level.AddComponent<ovorun::ItemPreview>();
    preview.typeChoose = ItemType::Pet;
    preview.index = 6;
    ads.enabled = false;
    Win();
    ASSERT_TRUE(Press("AcceptButton"));
    // The whole list is compared, so a second 6 added by the claim would fail the test. With ads
    // off the press grants at once, without a video.
    EXPECT_EQ(User().PetOwned, std::vector<int>{6});
    EXPECT_EQ(User().petInUse, 6);
}

}  // namespace
}  // namespace screentest
