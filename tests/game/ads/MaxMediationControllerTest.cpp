/*
 * Checks three rules of the mediation adapter: how long it waits before reloading after a failure,
 * what a rewarded video closed without a reward leaves behind, and what it ignores until the SDK
 * is up. The tests report outcomes through the fake SDK, move simulated time with the world, then
 * read the recorded loads and waits. Start-up goes through a failed app-open attempt, because its
 * end releases the interstitial and rewarded loads.
 */
#include "game/ads/MaxMediationController.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/game/ads/AdsFixture.h"

namespace adstest {
namespace {

// Consecutive failures of one format wait 2, 4, ... 64 s, then 64 s for as long
// as they go on; a fill starts the count again. Each wait ends in a new load.
TEST(MediationBackoff, LoadFailuresBackOffDoublingToACapAndAFillResetsIt) {
    // Each format gets its own stack, so failures counted for one cannot lengthen the waits of the
    // other.
    for (const AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
        SCOPED_TRACE(ovorun::AdFormatName(format));
        AdStack s;
        s.StartWithAppOpenFailed();
        // Drops anything the start-up failure reported, so the final comparison holds only this
        // format's waits.
        s.heard.retries.clear();
        const std::vector<float> expected = {2, 4, 8, 16, 32, 64, 64};
        for (const float wait : expected) {
            const int loads = s.sdk.LoadsOf(format);
            s.sdk.Fail(format);
            // Stops 0.1 s short of the wait and then steps 0.2 s across it: for a wait of 2, no
            // load at 1.9 s and exactly one by 2.1 s.
            s.world.RunFor(wait - 0.1f);
            EXPECT_EQ(s.sdk.LoadsOf(format), loads) << "too early, after " << wait;
            s.world.RunFor(0.2f);
            EXPECT_EQ(s.sdk.LoadsOf(format), loads + 1) << "no reload after " << wait;
        }
        EXPECT_EQ(s.heard.retries, expected);

        s.sdk.Fill(format);
        s.sdk.Fail(format);
        EXPECT_EQ(s.heard.retries.back(), 2.0f);
    }
}

TEST_F(AdsTest, ARewardedVideoClosedEarlyPaysNothingButEndsTheWatchAndReloads) {
    int dismissed = 0;
    struct Counter : engine::Component {
        int* n = nullptr;
        void Count() { ++*n; }
    };
    Counter& counter = engine::GameObject::Create("Counter").AddComponent<Counter>();
    counter.n = &dismissed;
    ads->AdsDismissed.AddListener(engine::Bind<&Counter::Count>(&counter));

    StartWithAppOpenFailed();
    sdk.Fill(AdFormat::Rewarded);
    ASSERT_EQ(ads->ShowAdsReward(screen->Handler(), "Continue game"), ovorun::RewardAdStatus::ShowVideoReward);
    EXPECT_TRUE(ads->isWatchingFullscreenAds);
    const int loads = sdk.LoadsOf(AdFormat::Rewarded);
    sdk.Display(AdFormat::Rewarded);
    // No Reward comes between Display and Hide, and that alone is what makes this an early close.
    sdk.Hide(AdFormat::Rewarded);

    EXPECT_TRUE(screen->rewards.empty());
    EXPECT_FALSE(ads->isWatchingFullscreenAds);
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(sdk.LoadsOf(AdFormat::Rewarded), loads + 1);
}

TEST_F(AdsTest, NothingIsHandledBeforeTheSdkIsUp) {
    ads->Init();
    EXPECT_TRUE(sdk.initializeAsked);
    // Set directly instead of through Fill, so the SDK would answer ready although it has not
    // reported initialization.
    sdk.ready[AdFormat::Rewarded] = true;
    EXPECT_FALSE(adapter->IsLoadRewardedAd());
    sdk.Fail(AdFormat::Interstitial);
    EXPECT_FALSE(adapter->RetryPending(AdFormat::Interstitial));
    // The first loads wait for the app-open ad's first attempt.
    sdk.FinishInit();
    EXPECT_EQ(sdk.loads, std::vector<AdFormat>{AdFormat::AppOpen});
}

}  // namespace
}  // namespace adstest
