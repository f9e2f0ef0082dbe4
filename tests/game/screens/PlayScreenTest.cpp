// The play screen on its own: what each state shows, the run's popups, the
// coin counter and the shop badge, the egg island, the game over with its
// continue, the win with its keys and the bonus claim, and the HUD seams.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/services/Haptics.h"
#include "engine/services/Reachability.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/Wallet.h"
#include "game/meta/PopupNoInternet.h"
#include "game/meta/PopupSetting.h"
#include "game/screens/BonusLayer.h"
#include "game/ui/ShowSprite.h"
#include "tests/game/screens/ScreenFixture.h"

namespace screentest {
namespace {

using ovorun::GameController;
using ovorun::PlayScreen;

// An empty fixture gives the plain tests a suite name of their own; the parameterised tests
// further down need separate fixtures. Each test begins where ScreenTest's set-up ends: the screen
// is up, the controller is in PrePlay and no run has started.
class PlayScreenTest : public ScreenTest {};

TEST_F(PlayScreenTest, ShowsThePreRunViewAndProvidesTheHudSeams) {
    EXPECT_EQ(PlayScreen::Instance.get(), screen);
    EXPECT_EQ(gui->GetCurrentScreen(), screen);
    EXPECT_TRUE(OnScreen("tapToPlay"));
    EXPECT_TRUE(OnScreen("setting"));
    EXPECT_TRUE(OnScreen("goToIslandBtn"));
    EXPECT_EQ(TextOf("levelText"), "Level 1");
    // Features that are not in the game yet show nothing to press.
    for (const char* absent : {"shop", "wheelBtn", "giftBtn", "shieldBtn", "magnetBtn", "exitViewEgg",
                               "startGameBtn", "restartBtn", "fightBtn", "ClaimBtn"})
        EXPECT_FALSE(OnScreen(absent)) << absent;

    engine::Engine& e = world.engine();
    // The screen itself implements the three HUD interfaces. Each cast gives its address as that
    // base, which is the pointer the service lookup has to return.
    EXPECT_EQ(e.Service<ovorun::PlayerHud>(), static_cast<ovorun::PlayerHud*>(screen));
    EXPECT_EQ(e.Service<ovorun::BossHud>(), static_cast<ovorun::BossHud*>(screen));
    EXPECT_EQ(e.Service<ovorun::BonusHud>(), static_cast<ovorun::BonusHud*>(screen));
    // The screen must withdraw its three services when it goes, or the engine would keep handing
    // out pointers to a destroyed object. A frame runs before the lookups, and `screen` must not
    // be used from here on.
    engine::Destroy(screen->gameObject());
    Frame();
    EXPECT_EQ(e.Service<ovorun::PlayerHud>(), nullptr);
    EXPECT_EQ(e.Service<ovorun::BossHud>(), nullptr);
    EXPECT_EQ(e.Service<ovorun::BonusHud>(), nullptr);
}

TEST_F(PlayScreenTest, TheSettingsButtonOpensTheSettingsWithoutStartingTheRun) {
    ASSERT_TRUE(Press("setting"));
    Frames(30);
    EXPECT_NE(ovorun::PopupSetting::Instance.get(), nullptr);
    // In this view a tap can also start the run, so the state is checked to show that the press
    // went to the button alone.
    EXPECT_EQ(GameController::CurrentState, GameState::PrePlay);
}

TEST_F(PlayScreenTest, InitShowsTheSavedLevelAndItsSuccessor) {
    User().Level = 7;
    // The fixture has already entered PrePlay with the old level, so the state is entered again to
    // make the labels read the saved one: 7 gives "Level 7", "7" and the successor "8".
    Enter(GameState::PrePlay);
    EXPECT_EQ(TextOf("levelText"), "Level 7");
    EXPECT_EQ(screen->labels.currentLevel->text(), "7");
    EXPECT_EQ(screen->labels.nextLevel->text(), "8");
    EXPECT_FLOAT_EQ(screen->labels.level->alpha(), 1.0f);
}

// What each state of the run shows, from a fresh PrePlay.
struct StateRow {
    // States entered in this order, one frame each, after the PrePlay the fixture leaves behind.
    std::vector<GameState> path;
    std::vector<const char*> shown;
    // Names must match the elements exactly: Showing also returns false for a name it cannot find,
    // so a misspelt entry here would pass unnoticed, while one in `shown` would fail.
    std::vector<const char*> hidden;
};

class PlayScreenStateTest : public ScreenTest, public ::testing::WithParamInterface<StateRow> {};

TEST_P(PlayScreenStateTest, EachStateShowsItsLayer) {
    // Each state is really entered on the way, so a row also tests that a state clears what the
    // one before it put up, not just that it shows its own layer.
    for (GameState state : GetParam().path) Enter(state);
    Frames(120);  // past the level label's fade and the upgrades' delay
    for (const char* name : GetParam().shown) EXPECT_TRUE(Showing(name)) << name;
    for (const char* name : GetParam().hidden) EXPECT_FALSE(Showing(name)) << name;
}

// The fight rows extend one another, and each hides something the previous one showed: fightBtn is
// up in Evolve and gone in Fighting, fightLayer is up in Fighting and gone in EndFight. EndFight
// lists nothing as shown, so only its hidden names are checked.
INSTANTIATE_TEST_SUITE_P(
    PlayScreen, PlayScreenStateTest,
    ::testing::Values(
        StateRow{{GameState::Play},
                 {"processSlider", "coinLayer"},
                 {"tapToPlay", "levelText", "tapToPlayTextLayer", "gameOverLayer"}},
        StateRow{{GameState::Play, GameState::BreakEgg},
                 {"tapToBreakEggTextLayer"},
                 {"processSlider", "tapToPlayTextLayer"}},
        StateRow{{GameState::Play, GameState::BreakEgg, GameState::Evolve},
                 {"fightBtn"},
                 {"tapToBreakEggTextLayer", "fightLayer"}},
        StateRow{{GameState::Play, GameState::BreakEgg, GameState::Evolve, GameState::Fighting},
                 {"fightLayer", "playerHpSlider", "enemyHpSlider", "tapToFightTextLayer"},
                 {"fightBtn", "tapToBreakEggTextLayer"}},
        StateRow{{GameState::Play, GameState::BreakEgg, GameState::Evolve, GameState::Fighting,
                  GameState::EndFight},
                 {},
                 {"fightLayer", "tapToFightTextLayer", "lastShotSlider"}},
        StateRow{{GameState::Play, GameState::GameOver}, {"gameOverLayer", "restartBtn"}, {"fightLayer"}},
        // Back to a new level: everything the last one showed is gone.
        StateRow{{GameState::Play, GameState::GameOver, GameState::PrePlay},
                 {"tapToPlay", "tapToPlayTextLayer", "levelText"},
                 {"gameOverLayer", "processSlider", "fightLayer", "bonusCoinLayer", "showPowerLayer"}}));

TEST_F(PlayScreenTest, TheFightButtonStartsTheFight) {
    Enter(GameState::Play);
    Enter(GameState::BreakEgg);
    Enter(GameState::Evolve);
    world.RunFor(1.8f);  // the upgrades open once the creature has shown itself
    ASSERT_TRUE(Press("fightBtn"));
    // The press has two effects, checked apart: the StartFight event, counted by the Posted
    // listener, and the controller's new state.
    EXPECT_EQ(posted->startFight, 1);
    EXPECT_EQ(GameController::CurrentState, GameState::Fighting);
    EXPECT_FALSE(OnScreen("fightBtn"));
}

TEST_F(PlayScreenTest, GatePowerAndDamagePopUpForASecond) {
    Enter(GameState::Play);
    // The gain travels as the first value of the event, with a position beside it; the damage
    // event below carries only its number. The signs come from the screen, and the spacing
    // differs: 9 reads "+ 9" and 20 reads "-20".
    Post(GameEvent::PassingPort, ovorun::EventParam(9, engine::Vector3(0.0f, 0.0f, 80.0f)));
    Post(GameEvent::PlayerDamaged, ovorun::EventParam(20));
    Frame();
    EXPECT_EQ(TextOf("increasePowerText"), "+ 9");
    EXPECT_EQ(TextOf("decreasePowerText"), "-20");
    // Only the stronger channel is compared, green for a gain and red for a loss, so the exact
    // shades can change without touching this test.
    EXPECT_GT(screen->run.increasePowerText->color.g, screen->run.increasePowerText->color.r);
    EXPECT_GT(screen->run.decreasePowerText->color.r, screen->run.decreasePowerText->color.g);
    world.RunFor(1.1f);
    EXPECT_FALSE(OnScreen("increasePowerText"));
    EXPECT_FALSE(OnScreen("decreasePowerText"));
}

TEST_F(PlayScreenTest, ACoinOnTheRoadCountsAtOnceAndWaitsForTheNextSave) {
    struct Saves : ovorun::SaveObserver {
        int count = 0;
        void OnSaved(std::string_view) override { ++count; }
    } saves;
    // The observer is a local object registered by its address. It has to be removed again before
    // the test body ends, because the engine in the fixture outlives it.
    world.engine().Observe<ovorun::SaveObserver>(&saves);
    User().Money = 41;
    // The screen's own transform stands in for the coin's. One coin takes 41 to 42, and the label
    // is read without running a frame, so both the money and the text must change within the event
    // itself.
    Post(GameEvent::ClaimCoin, ovorun::EventParam(screen->transform()));
    EXPECT_EQ(User().Money, 42);
    EXPECT_EQ(screen->coins.coinTextLayer->text(), "42");
    EXPECT_EQ(saves.count, 0);
    world.engine().StopObserving<ovorun::SaveObserver>(&saves);
}

TEST_F(PlayScreenTest, TheCoinCountUpPassesThroughAndEndsAtMoney) {
    User().Money = 500;
    // The label must jump to the first number at once and then climb to the second in about a
    // second.
    screen->UpdateCoinToUI(100, 500);
    EXPECT_EQ(screen->coins.coinTextLayer->text(), "100");
    world.RunFor(0.5f);
    const int halfway = std::stoi(screen->coins.coinTextLayer->text());
    // Halfway, only the open range between 100 and 500 is required, so the test does not depend on
    // the curve of the count.
    EXPECT_GT(halfway, 100);
    EXPECT_LT(halfway, 500);
    // Coins that arrive while it counts are what it ends on.
    User().Money = 520;
    // Together with the first wait this makes 1.1 s, past the end of the count. The label must
    // then hold the 520 in the user's data and not the 500 the count was started with.
    world.RunFor(0.6f);
    EXPECT_EQ(screen->coins.coinTextLayer->text(), "520");
}

// The badge on the shop button: the cheapest hat not owned yet, at 5250 + 1750 × its id.
struct BadgeRow {
    // Ids of the hats already owned; the rows use ids 0 to 9.
    std::vector<int> hats;
    int money;
    bool badge;
};

class PlayScreenBadgeTest : public ScreenTest, public ::testing::WithParamInterface<BadgeRow> {};

TEST_P(PlayScreenBadgeTest, TheBadgeAppearsWhenTheNextHatIsAffordable) {
    User().HatOwned = GetParam().hats;
    User().Money = GetParam().money;
    screen->UpdateCoinToUIInstant();
    // The badge's own active flag is read, so the result does not depend on whether the shop
    // button around it is visible.
    EXPECT_EQ(screen->preRun.notificationShop->activeSelf(), GetParam().badge);
}

// With no hats the next one is id 0 at 5250, so 5249 is one coin short. With only id 4 missing the
// price is 5250 + 1750 × 4 = 12250, which shows that the gap is found and not the number of hats
// owned. With all ten owned nothing is left to buy, and even 1000000 shows no badge.
INSTANTIATE_TEST_SUITE_P(PlayScreen, PlayScreenBadgeTest,
                         ::testing::Values(BadgeRow{{}, 5249, false}, BadgeRow{{}, 5250, true},
                                           BadgeRow{{0, 1, 2, 3, 5, 6, 7, 8, 9}, 12249, false},
                                           BadgeRow{{0, 1, 2, 3, 5, 6, 7, 8, 9}, 12250, true},
                                           BadgeRow{{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 1000000, false}));

TEST_F(PlayScreenTest, TheEggIslandToggledTwiceEndsAsItStartedWithOneInterstitial) {
    // The three flags are read together, so one comparison after each visit tells whether the view
    // came back exactly as it was.
    const auto snapshot = [this] {
        return std::vector<bool>{screen->preRun.exitViewEgg->gameObject().activeSelf(),
                                 screen->preRun.tapToPlayTextLayer->activeSelf(),
                                 screen->preRun.overlay->activeSelf()};
    };
    const std::vector<bool> before = snapshot();
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        ASSERT_TRUE(Press("goToIslandBtn"));
        EXPECT_EQ(GameController::CurrentState, GameState::ViewEgg);
        EXPECT_FALSE(OnScreen("tapToPlay"));  // a tap on the island is for its eggs
        ASSERT_TRUE(Press("exitViewEgg"));
        EXPECT_EQ(GameController::CurrentState, GameState::PrePlay);
        EXPECT_EQ(snapshot(), before);
    }
    // Two visits ask for one interstitial in all, so the second ask within the session has to be
    // held back.
    EXPECT_EQ(ads.interstitials, std::vector<std::string>{"EggIslandView"});
    // Four presses post four events, since going in and coming out both post GotoViewEgg, while
    // goToViewEggTime grows by one for a whole visit.
    EXPECT_EQ(posted->viewEgg, 4);
    EXPECT_EQ(User().goToViewEggTime, 2);
}

TEST_F(PlayScreenTest, LeavingTheIslandOfflineStillLeavesAndKeepsTheInterstitialForLater) {
    ASSERT_TRUE(Press("goToIslandBtn"));
    // The network drops only once the player is on the island, so it is the way out that meets the
    // missing connection.
    world.network().Set(engine::NetworkReachability::NotReachable);
    ASSERT_TRUE(Press("exitViewEgg"));
    EXPECT_EQ(GameController::CurrentState, GameState::PrePlay);
    EXPECT_NE(ovorun::PopupNoInternet::Instance.get(), nullptr);
    EXPECT_TRUE(ads.interstitials.empty());
    // The flag marks the session's interstitial as used. Setting it when nothing was shown would
    // cost a later online visit its ad.
    EXPECT_FALSE(screen->adsViewEggsInSession);
}

// A game over offers the continue only after a death on the road (hit points left).
class PlayScreenGameOverTest : public ScreenTest, public ::testing::WithParamInterface<int> {};

TEST_P(PlayScreenGameOverTest, ContinueNeedsHitPointsLeft) {
    Enter(GameState::Play);
    // The event's number is the hit points left at death. The event is posted, not the state
    // entered, because the screen needs that number and the state has to follow from the event.
    Post(GameEvent::GameOver, ovorun::EventParam(GetParam()));
    Frame();
    EXPECT_EQ(GameController::CurrentState, GameState::GameOver);
    EXPECT_TRUE(OnScreen("restartBtn"));
    EXPECT_EQ(OnScreen("continueBtn"), GetParam() > 0);
}

// The values sit on both sides of the boundary: 1 is the smallest that offers the continue, 0 the
// largest that does not, and -5 covers damage beyond empty. The restart button is expected for all
// four.
INSTANTIATE_TEST_SUITE_P(PlayScreen, PlayScreenGameOverTest, ::testing::Values(12, 1, 0, -5));

TEST_F(PlayScreenTest, ContinueByVideoReturnsToTheRoadOnlyWhenPaid) {
    Enter(GameState::Play);
    Post(GameEvent::GameOver, ovorun::EventParam(10));
    Frame();
    ASSERT_TRUE(Press("continueBtn"));
    EXPECT_EQ(ads.rewarded, std::vector<std::string>{"Continue game"});
    // The recorder has only stored the reward callback so far. Asking for the video must not
    // revive the player; PayReward below runs the callback, and that alone leads back to Play.
    EXPECT_EQ(GameController::CurrentState, GameState::GameOver);
    ads.PayReward();
    Frame();
    EXPECT_EQ(GameController::CurrentState, GameState::Play);
    EXPECT_EQ(posted->continues, 1);
    EXPECT_FALSE(OnScreen("gameOverLayer"));
}

TEST_F(PlayScreenTest, ContinueWithAdsOffIsGrantedAndOfflineIsRefused) {
    Enter(GameState::Play);
    Post(GameEvent::GameOver, ovorun::EventParam(10));
    Frame();
    world.network().Set(engine::NetworkReachability::NotReachable);
    ASSERT_TRUE(Press("continueBtn"));
    EXPECT_EQ(GameController::CurrentState, GameState::GameOver);
    EXPECT_NE(ovorun::PopupNoInternet::Instance.get(), nullptr);

    world.network().Set(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    ads.enabled = false;
    // Called directly instead of pressed. With ads off the continue is granted without a video, so
    // no PayReward follows.
    screen->WatchAdsContinue();
    Frame();
    // An empty list covers both halves: the offline press asked for no video, and neither did the
    // grant. The single Continue event belongs to the grant.
    EXPECT_TRUE(ads.rewarded.empty());
    EXPECT_EQ(GameController::CurrentState, GameState::Play);
    EXPECT_EQ(posted->continues, 1);
}

TEST_F(PlayScreenTest, RestartFadesOutAsksForTheInterstitialAndReloadsTheLevelOnce) {
    Enter(GameState::Play);
    Post(GameEvent::GameOver, ovorun::EventParam(0));
    Frame();
    // The cast is to a reference, so it throws if the test engine's haptics are not the recording
    // kind, and the test stops there instead of counting nothing.
    auto& haptics = dynamic_cast<engine::RecordingHaptics&>(*world.engine().Service<engine::Haptics>());
    const auto successes = [&haptics] {
        return std::count(haptics.played().begin(), haptics.played().end(), engine::HapticKind::Success);
    };
    ASSERT_TRUE(Press("restartBtn"));
    // The button still accepts the second press, so Press returns true; what must not happen is a
    // second interstitial or a second reload.
    ASSERT_TRUE(Press("restartBtn"));  // a second press while the first is on its way
    EXPECT_EQ(ads.interstitials, std::vector<std::string>{"Restart game"});
    // At 1.1 s the fade is complete but the level has not been reloaded yet, so the state and the
    // haptics must still be unchanged.
    world.RunFor(1.1f);
    EXPECT_FLOAT_EQ(screen->runEnd.failed->alpha(), 1.0f);
    EXPECT_EQ(successes(), 0);
    EXPECT_EQ(GameController::CurrentState, GameState::GameOver);
    // The level is loaded again and starts clean.
    world.RunFor(0.5f);
    // The haptic comes with the reload, so a count of one after two presses shows that the second
    // press started no reload of its own.
    EXPECT_EQ(successes(), 1);
    EXPECT_EQ(GameController::CurrentState, GameState::PrePlay);
    EXPECT_FALSE(Showing("gameOverLayer"));
    // The same screen object serves the reloaded level, so the alpha that the fade left at 1 has
    // to be set back to 0.
    EXPECT_FLOAT_EQ(screen->runEnd.failed->alpha(), 0.0f);
    EXPECT_TRUE(OnScreen("tapToPlay"));
}

TEST_F(PlayScreenTest, TheNextLevelButtonReloadsAtOnceAndOfflineRestartStillReloads) {
    Enter(GameState::Win);
    Enter(GameState::Transition);
    ASSERT_TRUE(Press("startGameBtn"));
    // A few frames are enough here, where the restart button needs its fade first; this way on
    // also asks for no interstitial.
    Frames(10);
    EXPECT_EQ(GameController::CurrentState, GameState::PrePlay);
    EXPECT_TRUE(ads.interstitials.empty());

    Enter(GameState::Play);
    Post(GameEvent::GameOver, ovorun::EventParam(0));
    Frame();
    world.network().Set(engine::NetworkReachability::NotReachable);
    ASSERT_TRUE(Press("restartBtn"));
    EXPECT_NE(ovorun::PopupNoInternet::Instance.get(), nullptr);
    // Being offline costs only the ad: the popup opens, and the reload still arrives after the
    // usual fade.
    world.RunFor(1.6f);
    EXPECT_EQ(GameController::CurrentState, GameState::PrePlay);
    EXPECT_TRUE(ads.interstitials.empty());
}

// After a win the start button leads on, unless exactly three keys open the treasure room.
struct KeysRow {
    int keys;
    bool chestRoom;
};

class PlayScreenWinTest : public ScreenTest, public ::testing::WithParamInterface<KeysRow> {};

TEST_P(PlayScreenWinTest, KeysChooseTheButtonAndTheBonusLayerFollows) {
    User().numberOfKey = GetParam().keys;
    // The key count is set before this walk, since the choice between the two buttons is made from
    // it during the win.
    for (GameState state : {GameState::Play, GameState::BreakEgg, GameState::Evolve, GameState::Fighting,
                            GameState::EndFight, GameState::Win})
        Enter(state);
    EXPECT_FALSE(OnScreen("ClaimBtn"));
    // The bonus layer opens 1.25 s after the win, so the claim button is absent just before this
    // wait and present after it.
    world.RunFor(1.3f);
    EXPECT_TRUE(OnScreen("ClaimBtn"));
    // activeSelf reads each button's own flag, so the choice is checked even while a parent may
    // still hide both.
    EXPECT_EQ(screen->preRun.startGameBtn->gameObject().activeSelf(), !GetParam().chestRoom);
    EXPECT_EQ(screen->preRun.chestRoomBtn->gameObject().activeSelf(), GetParam().chestRoom);
}

// 2 and 4 enclose the one count that opens the room. The row with 4 shows that the test is for
// equality, not for three or more.
INSTANTIATE_TEST_SUITE_P(PlayScreen, PlayScreenWinTest,
                         ::testing::Values(KeysRow{2, false}, KeysRow{3, true}, KeysRow{4, false}));

TEST_F(PlayScreenTest, TheBonusZoneSetsTheCoinsAndTheSummaryShowsThePower) {
    for (GameState state : {GameState::Play, GameState::BreakEgg, GameState::Evolve, GameState::Fighting,
                            GameState::EndFight, GameState::Win})
        Enter(state);
    // The coins arrive after the win but before the bonus layer opens, so the 350 is already there
    // when its claim text is filled in.
    world.engine().Notify<ovorun::BonusHud>([](ovorun::BonusHud& hud) { hud.SetCoinCollected(350); });
    world.RunFor(1.3f);
    EXPECT_EQ(screen->coins.coinCollected, 350);
    EXPECT_EQ(screen->runEnd.bonusLayer->claimNormalText->text(), "Just 350");
    // The four labels are passed as finished text, in the order body, hands, legs, head. Body and
    // legs are read back below, which would show a mix-up between them.
    screen->SetPowerLabels("Body: 9", "Hands: 3", "Legs: 7", "Head: 3");
    // No camera director here: the summary shows as the transition begins.
    Enter(GameState::Transition);
    EXPECT_FALSE(OnScreen("coinLayer"));
    EXPECT_FALSE(OnScreen("ClaimBtn"));
    EXPECT_TRUE(OnScreen("startGameBtn"));
    EXPECT_EQ(TextOf("totalPowerText"), "Power: 0");  // no runner in this scene
    EXPECT_EQ(TextOf("bodyPowerText"), "Body: 9");
    EXPECT_EQ(TextOf("legPowerText"), "Legs: 7");
}

TEST_F(PlayScreenTest, TheChestRoomButtonGivesWayToTheStartButton) {
    User().numberOfKey = 3;
    Enter(GameState::Win);
    Enter(GameState::Transition);
    // Three keys put the chest button up first. Pressing it must bring the start button back, or
    // the player would have no way on to the next level.
    ASSERT_TRUE(Press("chestRoomBtn"));
    EXPECT_TRUE(OnScreen("startGameBtn"));
    EXPECT_FALSE(OnScreen("chestRoomBtn"));
}

TEST_F(PlayScreenTest, HitPointsAndTheLastKickGaugeFollowTheHud) {
    Enter(GameState::Fighting);
    ovorun::PlayerHud& playerHud = *world.engine().Service<ovorun::PlayerHud>();
    ovorun::BossHud& bossHud = *world.engine().Service<ovorun::BossHud>();
    playerHud.UpdatePlayerHp(18);
    bossHud.UpdateEnemyHp(-4);  // a beaten boss goes below zero; the bar stops at empty
    Frame();
    // A change of hit points flashes the shine, which must be gone half a second later. The
    // sliders are read after the same wait, so it does not matter whether they glide or jump.
    EXPECT_GT(screen->fight.playerHpShine->color.a, 0.0f);
    world.RunFor(0.5f);
    EXPECT_FLOAT_EQ(screen->fight.playerHpSlider->value(), 18.0f);
    EXPECT_FLOAT_EQ(screen->fight.enemyHpSlider->value(), 0.0f);
    EXPECT_FLOAT_EQ(screen->fight.playerHpShine->color.a, 0.0f);

    bossHud.ShowLastShotGauge(true);
    bossHud.SetLastShotGauge(64.0f);
    bossHud.ShowLastTouchPrompt(true);
    EXPECT_TRUE(OnScreen("lastShotSlider"));
    EXPECT_TRUE(OnScreen("lastTouchText"));
    EXPECT_FLOAT_EQ(screen->fight.lastShotSlider->value(), 64.0f);
    // The gauge was never switched off through the HUD; entering EndFight has to hide it.
    Enter(GameState::EndFight);
    EXPECT_FALSE(OnScreen("lastShotSlider"));
}

TEST_F(PlayScreenTest, PartIconsAndTheKeyLayerComeFromTheRunner) {
    ovorun::PlayerHud& hud = *world.engine().Service<ovorun::PlayerHud>();
    EXPECT_FALSE(screen->preRun.keyLayer->activeSelf());
    hud.ShowKeyLayer();
    EXPECT_TRUE(screen->preRun.keyLayer->activeSelf());
    hud.SetPartSprite(ovorun::PlayerHud::Part::Head, 4);
    // The same image object is kept for both calls: sprite 4 turns it on, and the index -1 means
    // no part and turns it off.
    const engine::Image* icon = screen->power.showSprite->showSpriteImg.get();
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->gameObject().activeSelf());
    hud.SetPartSprite(ovorun::PlayerHud::Part::Head, -1);
    EXPECT_FALSE(icon->gameObject().activeSelf());
}

}  // namespace
}  // namespace screentest
