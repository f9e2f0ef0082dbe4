// The pre-fight upgrades in the game as it plays: the real runner, its growth
// and its power. Prices 200, 500, 1000 per kind, each adding a hundredth of
// its price to the power; a kind the coins cannot pay shows "Watch Ads" and
// buys by video; the first damage upgrade lifts the creature.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/object/FindObjects.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/content/Scenes.h"
#include "game/core/Wallet.h"
#include "game/flow/SceneIndex.h"
#include "game/player/PlayerController.h"
#include "tests/game/screens/ScreenFixture.h"

namespace screentest {
namespace {

using ovorun::GameController;
using ovorun::PlayScreen;
using Mode = PlayScreen::EvolveMode;

class EvolveUpgradesTest : public InterfaceTest {
protected:
    void SetUp() override {
        InterfaceTest::SetUp();
        StartTheRealGame();
        ASSERT_EQ(GameController::CurrentState, GameState::PrePlay);
        // The start scene's own ad stack took these seams as it woke; the recorder stands in again.
        engine::Engine& e = world.engine();
        e.Provide<ovorun::IAdsManager>(&ads);
        e.Provide<ovorun::InterstitialAds>(&ads.level);
        e.Provide<ovorun::RemoteAdsSwitch>(&ads);
        ads.enabled = true;
    }

    // The end of the road: the creature stands a unit up, the upgrades open after their delay.
    void OpenUpgrades(int money) {
        User().Money = money;
        Runner().transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
        GameController::Instance()->TransitionState(GameState::Evolve);
        world.RunFor(1.9f);
        ASSERT_TRUE(OnScreen("upgradeSize"));
    }
    static PlayScreen& Screen() { return *PlayScreen::Instance; }
    static ovorun::PlayerController& Runner() { return *engine::FindObjectOfType<ovorun::PlayerController>(); }
    static ovorun::GameData::UserData& User() { return ovorun::GameManager::Instance()->Data.User; }
    static PlayScreen::UpgradeKind& Kind(Mode mode) { return Screen().upgrade.Of(mode); }
    static bool Maxed(Mode mode) {
        const PlayScreen::UpgradeKind& kind = Kind(mode);
        return !kind.button->interactable && kind.maxBadge->activeInHierarchy();
    }
};

TEST_F(EvolveUpgradesTest, CoinsBuyTheFirstSizeUpgradeAndTheSecondAsksForAVideo) {
    OpenUpgrades(350);
    EXPECT_EQ(Kind(Mode::Size).priceText->text(), "200");
    EXPECT_EQ(Kind(Mode::Size).powerText->text(), "+2");
    ASSERT_TRUE(Press("upgradeSize"));
    EXPECT_EQ(User().Money, 150);
    EXPECT_EQ(Kind(Mode::Size).times, 1);
    EXPECT_EQ(Kind(Mode::Size).priceText->text(), "Watch Ads");
    EXPECT_EQ(Kind(Mode::Size).powerText->text(), "+5");
    EXPECT_TRUE(Kind(Mode::Size).adsIcon->activeSelf());
    EXPECT_FALSE(Kind(Mode::Size).coinIcon->activeSelf());
    // 150 no longer pays the first damage upgrade either.
    EXPECT_EQ(Kind(Mode::Damage).priceText->text(), "Watch Ads");
    EXPECT_TRUE(ads.rewarded.empty());
}

TEST_F(EvolveUpgradesTest, ThreeSizeUpgradesCost1700AndAdd17Power) {
    OpenUpgrades(5000);
    const float power = Runner().GetPlayerPower();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Press("upgradeSize")) << i;
    EXPECT_EQ(User().Money, 5000 - 1700);
    EXPECT_FLOAT_EQ(Runner().GetPlayerPower(), power + 17.0f);
    EXPECT_TRUE(Maxed(Mode::Size));
    EXPECT_EQ(Kind(Mode::Size).priceText->text(), "");
    EXPECT_FALSE(Press("upgradeSize"));
    EXPECT_EQ(User().Money, 3300);
    // The bar follows the power, and its label the bar.
    world.RunFor(1.1f);
    EXPECT_EQ(TextOf("slideValueText"), std::to_string(static_cast<int>(power) + 17));
}

TEST_F(EvolveUpgradesTest, OnlyTheFirstDamageUpgradeLiftsTheCreature) {
    OpenUpgrades(5000);
    const float before = Runner().transform().localPosition().y;
    const int damage = Runner().attackDamage;
    ASSERT_TRUE(Press("upgradeDamage"));
    world.RunFor(0.4f);
    const float lifted = Runner().transform().localPosition().y;
    EXPECT_NEAR(lifted, before * PlayScreen::kFirstDamageLift, 1e-4f);
    ASSERT_TRUE(Press("upgradeDamage"));
    ASSERT_TRUE(Press("upgradeDamage"));
    world.RunFor(0.4f);
    EXPECT_NEAR(Runner().transform().localPosition().y, lifted, 1e-4f);
    EXPECT_EQ(Runner().attackDamage, damage + 3);
    EXPECT_TRUE(Maxed(Mode::Damage));
    EXPECT_FALSE(Maxed(Mode::Size));
}

TEST_F(EvolveUpgradesTest, BothKindsMaxedDisableBothButtonsWithTheirBadges) {
    OpenUpgrades(3400);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Press("upgradeSize"));
        ASSERT_TRUE(Press("upgradeDamage"));
    }
    EXPECT_EQ(User().Money, 0);
    EXPECT_TRUE(Maxed(Mode::Size));
    EXPECT_TRUE(Maxed(Mode::Damage));
    EXPECT_FALSE(Kind(Mode::Size).adsIcon->activeSelf());
    EXPECT_FALSE(Kind(Mode::Damage).coinIcon->activeSelf());
    // A new level starts both kinds again.
    GameController::Instance()->TransitionState(GameState::PrePlay);
    Frame();
    EXPECT_EQ(Kind(Mode::Size).times, 0);
    EXPECT_TRUE(Kind(Mode::Damage).button->interactable);
    EXPECT_EQ(Kind(Mode::Damage).priceText->text(), "200");
}

TEST_F(EvolveUpgradesTest, AVideoPaysTheUpgradeOnceAndASecondPressWaitsForIt) {
    OpenUpgrades(0);
    const float power = Runner().GetPlayerPower();
    ASSERT_TRUE(Press("upgradeDamage"));
    ASSERT_TRUE(Press("upgradeDamage"));  // in flight: ignored
    ASSERT_EQ(ads.rewarded, std::vector<std::string>{"EvolvePlayerAds 1"});
    EXPECT_EQ(Kind(Mode::Damage).times, 0);
    ads.PayReward();
    EXPECT_EQ(Kind(Mode::Damage).times, 1);
    EXPECT_FLOAT_EQ(Runner().GetPlayerPower(), power + 2.0f);
    EXPECT_EQ(User().Money, 0);
    // The guard clears after 3 s: a video that never paid can be asked for again.
    ASSERT_TRUE(Press("upgradeSize"));
    world.RunFor(3.1f);
    ASSERT_TRUE(Press("upgradeSize"));
    EXPECT_EQ(ads.rewarded.back(), "EvolvePlayerAds 0");
    EXPECT_EQ(ads.rewarded.size(), 3u);
    // With ads switched off the upgrade is granted at once.
    ads.enabled = false;
    ads.pending = {};
    world.RunFor(3.1f);
    ASSERT_TRUE(Press("upgradeSize"));
    EXPECT_EQ(Kind(Mode::Size).times, 1);
    EXPECT_EQ(ads.rewarded.size(), 3u);
}

}  // namespace
}  // namespace screentest
