// The bonus layer after a win: the needle's zones, the texts it writes, the
// plain and the multiplied claim each paying once, the free multiplier of the
// first levels, and a video that never pays giving the claim back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/Reachability.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Wallet.h"
#include "game/screens/BonusLayer.h"
#include "game/ui/ButtonDelayer.h"
#include "tests/game/screens/ScreenFixture.h"

namespace screentest {
namespace {

using ovorun::BonusLayer;

struct ZoneRow {
    float x;
    int multiplier;
};

class NeedleZoneTest : public ::testing::TestWithParam<ZoneRow> {};

TEST_P(NeedleZoneTest, TheNeedlesPlaceChoosesTheMultiplier) {
    EXPECT_EQ(BonusLayer::MultiplierAt(GetParam().x), GetParam().multiplier) << GetParam().x;
}

// The rows sit on both sides of each zone edge and mirror around zero: 63 still gives 5, 64 to 156
// give 3, and 157 onwards gives 2. Moving an edge by one unit breaks a row.
INSTANTIATE_TEST_SUITE_P(BonusLayer, NeedleZoneTest,
                         ::testing::Values(ZoneRow{-250.0f, 2}, ZoneRow{-157.0f, 2}, ZoneRow{-156.0f, 3},
                                           ZoneRow{-64.0f, 3}, ZoneRow{-63.0f, 5}, ZoneRow{0.0f, 5},
                                           ZoneRow{63.0f, 5}, ZoneRow{64.0f, 3}, ZoneRow{156.0f, 3},
                                           ZoneRow{157.0f, 2}, ZoneRow{250.0f, 2}));

class BonusLayerTest : public ScreenTest {
protected:
    // A won run at `level` whose bonus zone paid `coins`, with the layer up.
    void Win(int level, int coins, int money = 1000) {
        // The save is filled in before the first state change, so whatever the states read already
        // has this level and money. A failed ASSERT at the end leaves only this helper, and the
        // calling test runs on.
        User().Level = level;
        User().Money = money;
        for (GameState state : {GameState::Play, GameState::BreakEgg, GameState::Evolve, GameState::Fighting,
                                GameState::EndFight})
            Enter(state);
        // The coins are reported after the fight has ended and before Win is entered, so the
        // amount is there when the layer comes up.
        world.engine().Notify<ovorun::BonusHud>([coins](ovorun::BonusHud& hud) { hud.SetCoinCollected(coins); });
        Enter(GameState::Win);
        world.RunFor(1.3f);
        ASSERT_TRUE(Layer().gameObject().activeInHierarchy());
    }
    BonusLayer& Layer() { return *screen->runEnd.bonusLayer; }
};

TEST_F(BonusLayerTest, TheNeedleWritesTheMultipliedCoinsAndThePlainClaimShowsTheBase) {
    Win(5, 120);
    EXPECT_EQ(TextOf("ClaimBtn"), "<not on screen>");  // held back a moment behind the offer
    world.RunFor(1.6f);
    const engine::UIItem* plain = Item("ClaimBtn");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(Layer().claimNormalText->text(), "Just 120");
    struct Row {
        float x;
        const char* text;
    };
    // One row for each zone, with a base of 120: 0 gives 120 × 5 = 600, 100 gives 120 × 3 = 360,
    // and -200 gives 120 × 2 = 240.
    for (const Row& row : {Row{0.0f, "+600"}, Row{100.0f, "+360"}, Row{-200.0f, "+240"}}) {
        Layer().UpdateMultiplier(row.x);
        EXPECT_EQ(Layer().moneyText->text(), row.text) << row.x;
        EXPECT_EQ(Layer().claimBtnText->text(), row.text) << row.x;
    }
    EXPECT_TRUE(Layer().adsIndicator->activeInHierarchy());
}

TEST_F(BonusLayerTest, ThePlainClaimPaysTheBaseOnceAndSaves) {
    Win(5, 120);
    world.RunFor(1.6f);
    ASSERT_TRUE(Press("ClaimBtn"));
    EXPECT_EQ(User().Money, 1120);
    EXPECT_FALSE(Press("ClaimBtn"));
    EXPECT_FALSE(Press("ClaimAdsBtn"));
    // Calling the handlers directly goes past the buttons, so the claim itself has to refuse a
    // second payment: the money stays at 1000 + 120.
    Layer().Claim();
    Layer().OnCompleteAds(0);  // a reward nobody asked for
    EXPECT_EQ(User().Money, 1120);
    EXPECT_TRUE(ads.rewarded.empty());
}

TEST_F(BonusLayerTest, TheMultipliedClaimPaysWhatTheFrozenNeedleShowedOnce) {
    Win(5, 120);
    ASSERT_TRUE(Press("ClaimAdsBtn"));
    ASSERT_EQ(ads.rewarded, std::vector<std::string>{"ClaimBonus"});
    // Read after the press, because the test does not place the needle and any zone may have been
    // hit. The expected sum follows from it: a 3 would pay 1000 + 360.
    const int multiplier = Layer().goldMultiplier;
    world.RunFor(0.5f);  // the needle stays where it was pressed
    EXPECT_EQ(Layer().goldMultiplier, multiplier);
    EXPECT_EQ(User().Money, 1000);
    // A copy of the callback taken before the payout lets the same reward be delivered a second
    // time below.
    ovorun::RewardCallback late = ads.pending;
    ads.PayReward();
    EXPECT_EQ(User().Money, 1000 + 120 * multiplier);
    late(0);
    Layer().Claim();
    EXPECT_EQ(User().Money, 1000 + 120 * multiplier);
}

TEST_F(BonusLayerTest, UpToLevelThreeTheMultiplierIsFreeAndNothingIsHeldBack) {
    Win(3, 120);
    EXPECT_FALSE(Layer().adsIndicator->activeInHierarchy());
    EXPECT_FALSE(Layer().buttonDelayer->enabled());
    EXPECT_TRUE(OnScreen("ClaimBtn"));
    Layer().UpdateMultiplier(0.0f);
    ASSERT_TRUE(Press("ClaimAdsBtn"));
    EXPECT_TRUE(ads.rewarded.empty());
    // The multiplier is read back, not assumed to be the 5 set above, since the needle may move
    // before the press lands. The next check rules out 0 and 1, as the lowest zone pays 2.
    EXPECT_EQ(User().Money, 1000 + 120 * Layer().finalMultiplier);
    EXPECT_GE(Layer().finalMultiplier, 2);
    EXPECT_FALSE(Press("ClaimBtn"));
}

TEST_F(BonusLayerTest, AVideoThatNeverPaysGivesTheClaimBackAfterItsGuard) {
    Win(5, 120);
    ASSERT_TRUE(Press("ClaimAdsBtn"));
    ovorun::RewardCallback lost = ads.pending;
    // With the callback taken out of the recorder nothing can pay, which leaves the claim waiting
    // until its guard runs out within the 3.1 s below.
    ads.pending = {};
    EXPECT_FALSE(Layer().ClaimBtn->interactable);
    world.RunFor(3.1f);
    EXPECT_TRUE(Layer().ClaimAdsBtn->interactable);
    EXPECT_FALSE(Layer().isAdsBonusShow);
    ASSERT_TRUE(Press("ClaimBtn"));
    EXPECT_EQ(User().Money, 1120);
    lost(0);  // the lost video reports after all: the run is paid already
    EXPECT_EQ(User().Money, 1120);
}

TEST_F(BonusLayerTest, OfflineTheMultipliedClaimChangesNothing) {
    // The network goes down before the run is won, so the layer is offline from the moment it
    // opens. The press still lands, but it asks for no video and leaves the button usable.
    world.network().Set(engine::NetworkReachability::NotReachable);
    Win(5, 120);
    ASSERT_TRUE(Press("ClaimAdsBtn"));
    EXPECT_TRUE(ads.rewarded.empty());
    EXPECT_TRUE(Layer().ClaimAdsBtn->interactable);
    EXPECT_EQ(User().Money, 1000);
}

}  // namespace
}  // namespace screentest
