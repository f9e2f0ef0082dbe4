/*
 * Checks how AdManager answers the game's requests for ads and when it pays out rewards, with a
 * fake mediation SDK in place of a real one. A test marks formats as ready with Fill, asks for an
 * ad, then plays the SDK's part by reporting Reward, Display, Hide or DisplayFail. Results are
 * read from the returned status, the screen's list of rewards, and the shows and loads the fake
 * recorded. Ad formats in use are set before the stack is started, and readiness is set after it.
 */
#include "game/ads/AdManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/ads/AdsFixture.h"

namespace adstest {
namespace {

using ovorun::RewardAdStatus;
using Shown = FakeMediation::Shown;

// What a rewarded request does, by the switch, the network and what is ready.
TEST(AdManagerRewarded, AnswersByTheSwitchTheNetworkAndWhatIsReady) {
    // The flags are the inputs and the rest is what must come out. With ads off the reward is paid
    // at once and nothing is shown. A missing video logs its event even when the interstitial
    // stands in for it, unless autoLog is false.
    struct Case {
        const char* name;
        bool adsOn, online, videoReady, interstitialReady, autoLog;
        RewardAdStatus status;
        std::vector<int> paidAtOnce;
        std::vector<Shown> shown;
        std::vector<std::string> events;
    };
    const std::vector<Case> cases = {
        // The switch comes before the network.
        {"ads off and offline", false, false, false, false, true, RewardAdStatus::ShowVideoReward, {1}, {}, {}},
        {"offline", true, false, true, true, true, RewardAdStatus::NoInternet, {}, {}, {}},
        {"video ready", true, true, true, true, true, RewardAdStatus::ShowVideoReward, {},
         {{AdFormat::Rewarded, "Reward_GiftAds"}}, {}},
        {"only the fallback ready", true, true, false, true, true, RewardAdStatus::ShowInterstitialReward, {},
         {{AdFormat::Interstitial, "Inter_GiftAds"}}, {"Monetize_no_reward"}},
        {"nothing ready", true, true, false, false, true, RewardAdStatus::NoVideoNoInterstitialReward, {}, {},
         {"Monetize_no_reward"}},
        {"nothing ready, not logged", true, true, false, false, false, RewardAdStatus::NoVideoNoInterstitialReward,
         {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh stack for each case keeps shows, events and rewards from adding up across the
        // table.
        AdStack s;
        s.StartWithAppOpenFailed();
        if (c.videoReady) s.sdk.Fill(AdFormat::Rewarded);
        if (c.interstitialReady) s.sdk.Fill(AdFormat::Interstitial);
        // The switch and the network change only after the ads are ready, so the offline case
        // proves that being offline wins over a ready video.
        s.adSwitch.enabled = c.adsOn;
        if (!c.online) s.Offline();
        // Starting up may already have loaded interstitials, so the count is taken now and only
        // the difference is checked.
        const int interstitialLoads = s.sdk.LoadsOf(AdFormat::Interstitial);

        EXPECT_EQ(s.ads->ShowAdsReward(s.screen->Handler(), "GiftAds", c.autoLog), c.status);
        EXPECT_EQ(s.screen->rewards, c.paidAtOnce);
        EXPECT_EQ(s.sdk.shows, c.shown);
        EXPECT_EQ(s.heard.events, c.events);
        // No close is reported in this test, so the flag stays set after any show.
        EXPECT_EQ(s.ads->isWatchingFullscreenAds, !c.shown.empty());
        // A missing video asks for its fallback's load.
        if (c.status == RewardAdStatus::NoVideoNoInterstitialReward) {
            EXPECT_EQ(s.sdk.LoadsOf(AdFormat::Interstitial), interstitialLoads + 1);
        }
    }
}

TEST_F(AdsTest, OnlyTheLatestRequestIsPaidAndOnlyOnce) {
    StartWithAppOpenFailed();
    // A second screen beside the fixture's own, so that it is clear which request was paid.
    Screen& first = engine::GameObject::Create("First").AddComponent<Screen>();
    sdk.Fill(AdFormat::Rewarded);
    ASSERT_EQ(ads->ShowAdsReward(first.Handler(), "SpinAds"), RewardAdStatus::ShowVideoReward);
    sdk.Fill(AdFormat::Rewarded);
    // The new request replaces the first one's handler, although the first never got its reward.
    ASSERT_EQ(ads->ShowAdsReward(screen->Handler(), "GetKeys"), RewardAdStatus::ShowVideoReward);

    sdk.Reward(AdFormat::Rewarded);
    sdk.Reward(AdFormat::Rewarded);  // a second report of the same video
    EXPECT_TRUE(first.rewards.empty());
    // A single 1 means that the handler was dropped once it had been paid, so the repeated report
    // finds nobody to pay.
    EXPECT_EQ(screen->rewards, std::vector<int>{1});
    EXPECT_EQ(sdk.shows.back(), (Shown{AdFormat::Rewarded, "Reward_GetKeys"}));
}

TEST_F(AdsTest, AFallbackInterstitialPaysWhenWatchedToItsCloseOnly) {
    StartWithAppOpenFailed();
    sdk.Fill(AdFormat::Interstitial);
    ASSERT_EQ(ads->ShowAdsReward(screen->Handler(), "ClaimBonus"), RewardAdStatus::ShowInterstitialReward);
    sdk.Reward(AdFormat::Rewarded);  // a stray video reward is not this request's
    EXPECT_TRUE(screen->rewards.empty());
    sdk.Display(AdFormat::Interstitial);
    // The payment comes with the close. An interstitial sends no reward report, so its having been
    // displayed and then closed stands for having been watched.
    sdk.Hide(AdFormat::Interstitial);
    EXPECT_EQ(screen->rewards, std::vector<int>{1});
    EXPECT_FALSE(ads->isWatchingFullscreenAds);

    // A fallback that never shows pays nothing, even when a later interstitial closes.
    sdk.Fill(AdFormat::Interstitial);
    ASSERT_EQ(ads->ShowAdsReward(screen->Handler(), "ClaimBonus"), RewardAdStatus::ShowInterstitialReward);
    // The failed display must drop the pending reward. If it were kept, the close below would pay
    // for an unrelated interstitial and the list would hold two entries.
    sdk.DisplayFail(AdFormat::Interstitial);
    sdk.Fill(AdFormat::Interstitial);
    EXPECT_TRUE(ads->ShowInterstitial("Restart game", ovorun::AdKind::Interstitial));
    sdk.Hide(AdFormat::Interstitial);
    EXPECT_EQ(screen->rewards, std::vector<int>{1});
}

TEST_F(AdsTest, TheAdSwitchBlocksInterstitialsButNotRewardedVideos) {
    StartWithAppOpenFailed();
    sdk.Fill(AdFormat::Interstitial);
    sdk.Fill(AdFormat::Rewarded);
    adSwitch.enabled = false;
    EXPECT_FALSE(ads->ShowInterstitial("Win game", ovorun::AdKind::Interstitial));
    // The kind, not the method's name, picks the format: RewardedVideo goes out as a rewarded ad
    // with the Reward_ prefix, and the switch does not stop it. ShowAdsReward differs here, as it
    // pays without a video when ads are off.
    EXPECT_TRUE(ads->ShowInterstitial("Continue game", ovorun::AdKind::RewardedVideo));
    EXPECT_EQ(sdk.shows, (std::vector<Shown>{{AdFormat::Rewarded, "Reward_Continue game"}}));
}

TEST_F(AdsTest, AnInterstitialNotReadyIsLoadedInstead) {
    StartWithAppOpenFailed();
    const int loads = sdk.LoadsOf(AdFormat::Interstitial);
    EXPECT_FALSE(ads->ShowInterstitial("EggIslandView"));
    // The call does not wait for the ad it asks for. It returns false, and a later call can use
    // what was loaded.
    EXPECT_EQ(sdk.LoadsOf(AdFormat::Interstitial), loads + 1);
    EXPECT_TRUE(sdk.shows.empty());
    EXPECT_FALSE(ads->isWatchingFullscreenAds);
}

TEST(AdManagerPlacements, ReachTheSdkWithTheirFormatsPrefix) {
    EXPECT_EQ(ovorun::AdManager::VerifyRewardAdPlacement("GetKeys"), "Reward_GetKeys");
    EXPECT_EQ(ovorun::AdManager::VerifyInterAdPlacement("Close shop"), "Inter_Close shop");

    // The evolve placement: the words, one blank, the mode number.
    AdStack s;
    s.StartWithAppOpenFailed();
    s.sdk.Fill(AdFormat::Rewarded);
    // The blank inside the placement must reach the SDK unchanged, as the prefix is simply put in
    // front.
    s.ads->ShowAdsReward(s.screen->Handler(), "EvolvePlayerAds " + std::to_string(1));
    ASSERT_EQ(s.sdk.shows.size(), 1u);
    EXPECT_EQ(s.sdk.shows[0].placement, "Reward_EvolvePlayerAds 1");
}

TEST(AdManagerBanner, IsCreatedAtInitAndShownWhenAsked) {
    {
        AdStack s;
        // The answer is yes although nothing can be shown yet. The request is kept and carried out
        // during start-up, which accounts for the one show counted below.
        EXPECT_TRUE(s.ads->ShowBanner());  // before the SDK is up: remembered
        EXPECT_EQ(s.sdk.bannerShows, 0);
        s.StartWithAppOpenFailed();
        EXPECT_EQ(s.sdk.bannerCreated, "Banner");
        EXPECT_EQ(s.sdk.bannerShows, 1);
        EXPECT_TRUE(s.ads->ShowBanner());
        EXPECT_EQ(s.sdk.bannerShows, 2);
    }
    // Without the banner format in use it is never created, and the answer is still yes.
    AdStack s;
    // The formats are flags joined with a bitwise or, and they must be set before starting because
    // the banner is created at that point.
    s.adapter->TypeAdsUse = ovorun::TypeAdsMax::Inter | ovorun::TypeAdsMax::Reward;
    s.StartWithAppOpenFailed();
    EXPECT_TRUE(s.ads->ShowBanner());
    EXPECT_TRUE(s.sdk.bannerCreated.empty());
}

TEST_F(AdsTest, WithTheRewardedInterstitialFlagThereIsNoFallback) {
    adapter->TypeAdsUse = adapter->TypeAdsUse | ovorun::TypeAdsMax::Inter_Reward;
    StartWithAppOpenFailed();
    // An interstitial is ready, so the refusals below come from the flag and not from an empty
    // stock.
    sdk.Fill(AdFormat::Interstitial);
    EXPECT_EQ(ads->ShowAdsReward(screen->Handler(), "GiftAds"), RewardAdStatus::NoVideoNoInterstitialReward);
    EXPECT_EQ(ads->ShowAdsReward(screen->Handler(), "GiftAds"), RewardAdStatus::NoVideoNoInterstitialReward);
    // Two requests were refused but only one error was logged, so a player tapping again does not
    // flood the log.
    EXPECT_EQ(world.Errors(), 1);  // told once
    EXPECT_EQ(sdk.LoadsOf(AdFormat::RewardedInterstitial), 0);
    EXPECT_TRUE(sdk.shows.empty());
}

TEST_F(AdsTest, OperationsTheGameNeverCallsFailLoudlyAndSafely) {
    ads->LoadInterstitial();
    EXPECT_FALSE(ads->OnBack());
    EXPECT_EQ(ads->GetBannerWidth(), 0);
    EXPECT_EQ(ads->GetBannerHeight(), 0);
    // The four calls above log one error each. The two hide calls come after this count because
    // only their answers matter here.
    EXPECT_EQ(world.Errors(), 4);
    EXPECT_FALSE(ads->HideInterstitial());
    EXPECT_TRUE(ads->HideBanner());
}

TEST_F(AdsTest, KindZeroRunsOnlyTheCloseHandler) {
    struct Closer : engine::Component {
        int closed = 0;
        void OnClosed() { ++closed; }
    };
    Closer& closer = engine::GameObject::Create("Closer").AddComponent<Closer>();
    StartWithAppOpenFailed();
    // The fourth argument is the close handler; the other handlers are left empty.
    EXPECT_TRUE(ads->ShowInterstitial("Nothing", ovorun::AdKind::None, {}, engine::Bind<&Closer::OnClosed>(&closer),
                                      {}, {}));
    // No SDK event was sent, so the handler must have run inside the call itself.
    EXPECT_EQ(closer.closed, 1);
    EXPECT_TRUE(sdk.shows.empty());
    EXPECT_FALSE(ads->isWatchingFullscreenAds);
}

}  // namespace
}  // namespace adstest
