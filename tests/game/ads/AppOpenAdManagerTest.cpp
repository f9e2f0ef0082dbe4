#include "game/ads/AppOpenAdManager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "game/core/GameManager.h"
#include "game/flow/LoadingManager.h"
#include "tests/game/ads/AdsFixture.h"

namespace adstest {
namespace {

using ovorun::AppOpenAdManager;

int AppOpenShows(const FakeMediation& sdk) {
    return static_cast<int>(std::count_if(sdk.shows.begin(), sdk.shows.end(),
                                          [](const FakeMediation::Shown& s) { return s.format == AdFormat::AppOpen; }));
}

// The player leaves the app and comes back (restored from minimise: a resume and a focus gain).
void LeaveAndReturn(testsupport::TestWorld& world) {
    world.Frames(1);  // the app's notifications reach started components
    engine::Engine& e = world.engine();
    e.SetApplicationFocus(false);
    e.SetApplicationPause(true);
    e.SetApplicationPause(false);
    e.SetApplicationFocus(true);
}

// Whether an app-open ad shows at start (its first load filled) and on a return to the app.
TEST(AppOpenAds, ShowAtStartAndOnReturnUnlessASwitchOrAWatchedAdSaysNo) {
    struct Case {
        const char* name;
        bool openAds = true, resumeAds = true, watchingOnReturn = false, adsOffOnceInited = false;
        int atStart, onReturn;
    };
    const Case cases[] = {
        {.name = "defaults", .atStart = 1, .onReturn = 1},
        {.name = "AppResumeAds off", .resumeAds = false, .atStart = 1, .onReturn = 0},
        {.name = "AppOpenAds off", .openAds = false, .atStart = 0, .onReturn = 0},
        {.name = "a video still watched", .watchingOnReturn = true, .atStart = 1, .onReturn = 0},
        {.name = "ads off once the game manager is up", .adsOffOnceInited = true, .atStart = 0, .onReturn = 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdStack s;
        AppOpenAdManager::shouldShowOpenAds = c.openAds;
        AppOpenAdManager::shouldShowResumeAds = c.resumeAds;
        if (c.adsOffOnceInited) {
            engine::GameObject::Create("GameManager").AddComponent<ovorun::GameManager>();
            s.adSwitch.enabled = false;
        }
        s.StartWithAppOpenFilled();
        EXPECT_EQ(AppOpenShows(s.sdk), c.atStart);
        // The first attempt releases the other formats whatever happened to it.
        EXPECT_EQ(s.sdk.LoadsOf(AdFormat::Interstitial), 1);
        EXPECT_EQ(s.sdk.LoadsOf(AdFormat::Rewarded), 1);
        if (c.atStart) {
            s.sdk.Display(AdFormat::AppOpen);
            s.sdk.Hide(AdFormat::AppOpen);
        }
        s.sdk.Fill(AdFormat::AppOpen);
        s.ads->isWatchingFullscreenAds = c.watchingOnReturn;

        LeaveAndReturn(s.world);
        EXPECT_EQ(AppOpenShows(s.sdk), c.atStart + c.onReturn);
    }
}

TEST_F(AdsTest, TheFirstShownAdReleasesTheFirstSceneLoad) {
    const ovorun::AppOpenAdsState* state = world.engine().Service<ovorun::AppOpenAdsState>();
    ASSERT_NE(state, nullptr);
    StartWithAppOpenFilled();
    EXPECT_FALSE(state->FirstAdShown());  // asked to show, not on screen yet
    sdk.Display(AdFormat::AppOpen);
    EXPECT_TRUE(state->FirstAdShown());
    EXPECT_TRUE(appOpen->isShowingAoa());
    const int loads = sdk.LoadsOf(AdFormat::AppOpen);
    sdk.Hide(AdFormat::AppOpen);
    EXPECT_FALSE(appOpen->isShowingAoa());
    EXPECT_EQ(sdk.LoadsOf(AdFormat::AppOpen), loads + 1);  // the next one is asked for at once
}

TEST_F(AdsTest, AFailedLoadRetriesAtTheRemoteIntervalOnlyWhenOneIsGiven) {
    StartWithAppOpenFailed();
    world.RunFor(120.0f);
    EXPECT_EQ(sdk.LoadsOf(AdFormat::AppOpen), 1);  // no retry by default

    AppOpenAdManager::tryGetAoaTime = 30;
    for (int attempt = 2; attempt <= 4; ++attempt) {
        sdk.Fail(AdFormat::AppOpen);
        world.RunFor(29.9f);
        EXPECT_EQ(sdk.LoadsOf(AdFormat::AppOpen), attempt - 1);
        world.RunFor(0.2f);
        EXPECT_EQ(sdk.LoadsOf(AdFormat::AppOpen), attempt);
    }
    EXPECT_EQ(heard.retries.back(), 30.0f);
    EXPECT_EQ(AppOpenShows(sdk), 0);
}

}  // namespace
}  // namespace adstest
