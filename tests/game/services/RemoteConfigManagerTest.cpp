/*
 * Follows remote configuration values from the server file in the data folder, through the local
 * service that fetches them, into the manager's fields and the ad settings. StartApp plays one app
 * start, and world.Restart() before another call gives the next start on the same stored data. A
 * start works with what an earlier start fetched, so a test that wants to see server values has to
 * start twice. Log lines and error counts tell how a fetch ended.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/services/LocalRemoteConfig.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/core/GameManager.h"
#include "game/services/RemoteConfigManager.h"
#include "tests/support/TestWorld.h"

using namespace ovorun;

namespace {

// One app start as far as the remote configuration goes: the local service on
// the world's data folder, the manager, its start and the fetch's completion.
class RemoteConfigManagerTest : public ::testing::Test {
protected:
    // The temporary stream closes at the end of the statement, so the file is complete before
    // StartApp runs. Earlier content is replaced.
    void WriteServer(const std::string& text) {
        std::ofstream(world.dataDir().path() / engine::LocalRemoteConfig::kServerFileName) << text;
    }
    // The returned manager belongs to the current run of the world, so take a new reference after
    // a restart.
    RemoteConfigManager& StartApp() {
        engine::Engine& e = world.engine();
        auto& remote = static_cast<engine::LocalRemoteConfig&>(
            e.AddModule(std::make_unique<engine::LocalRemoteConfig>(e, world.dataDir().path(), 7)));
        e.Provide<engine::RemoteConfig>(&remote);
        // These are statics and can carry over from an earlier start or test in the same process.
        // Without the reset, a 5 left in tryGetAoaTime by one test could show up where the next
        // expects -1.
        AppOpenAdManager::shouldShowOpenAds = true;
        AppOpenAdManager::shouldShowResumeAds = true;
        AppOpenAdManager::tryGetAoaTime = -1;
        RemoteConfigManager& m = engine::GameObject::Create("RemoteConfigManager").AddComponent<RemoteConfigManager>();
        m.StartAsync();
        // The fetch ends within this run, so callers can check its outcome as soon as StartApp
        // returns.
        world.RunFor(3.0f);
        return m;
    }

    testsupport::TestWorld world;
};

// Each value differs from what the first start shows (0.5 against 0.1, 3 against 1, 5 against -1),
// so the second start's checks cannot pass on defaults.
constexpr const char* kServer = R"({"AdsEnabled": false, "AppOpenAds": false, "AppResumeAds": false,
    "TryGetAOATime": 5, "min_value_revenue": 0.5, "config_max_day_send_revenue": 3})";

TEST_F(RemoteConfigManagerTest, FirstStartRunsOnTheDefaultsAndTheFetchedValuesApplyAtTheNextStart) {
    WriteServer(kServer);
    {
        RemoteConfigManager& m = StartApp();
        // Ready means that the fetch has completed, not that its values are in use: AdsEnabled is
        // still logged as true although the server file says false.
        EXPECT_TRUE(m.RemoteConfigReady);
        EXPECT_TRUE(world.logs().Contains("Fetch completed successfully!"));
        EXPECT_TRUE(world.logs().Contains("Remote data loaded and ready (last fetch time"));
        EXPECT_TRUE(world.logs().Contains("AdsEnabled true"));
        EXPECT_TRUE(GameManager::EnableAds());
        EXPECT_TRUE(AppOpenAdManager::shouldShowOpenAds);
        EXPECT_TRUE(AppOpenAdManager::shouldShowResumeAds);
        EXPECT_EQ(AppOpenAdManager::tryGetAoaTime, -1);
        EXPECT_FLOAT_EQ(m.min_value_revenue, 0.1f);
        EXPECT_EQ(m.config_max_day_send_revenue, 1);
    }
    world.Restart();
    RemoteConfigManager& m = StartApp();
    EXPECT_TRUE(world.logs().Contains("AdsEnabled false"));
    EXPECT_FALSE(GameManager::EnableAds());
    EXPECT_FALSE(AppOpenAdManager::shouldShowOpenAds);
    EXPECT_FALSE(AppOpenAdManager::shouldShowResumeAds);
    EXPECT_EQ(AppOpenAdManager::tryGetAoaTime, 5);
    EXPECT_FLOAT_EQ(m.min_value_revenue, 0.5f);
    EXPECT_EQ(m.config_max_day_send_revenue, 3);
    EXPECT_EQ(world.Errors(), 0);
}

TEST_F(RemoteConfigManagerTest, MalformedServerFileFailsTheFetchWithOneErrorAndKeepsTheDefaults) {
    // The JSON stops after the comma, so the text fails as a whole and even the readable
    // AdsEnabled entry is not applied.
    WriteServer(R"({"AdsEnabled": false,)");
    // The second pass shows that a failed fetch leaves nothing behind that would change the next
    // start.
    for (int start = 0; start < 2; ++start) {
        if (start) world.Restart();
        RemoteConfigManager& m = StartApp();
        EXPECT_FALSE(m.RemoteConfigReady);
        EXPECT_TRUE(m.AdsEnabled);
        EXPECT_TRUE(GameManager::EnableAds());
        EXPECT_TRUE(world.logs().Contains("Fetch encountered an error."));
        EXPECT_TRUE(world.logs().Contains("Fetch failed for unknown reason"));
        EXPECT_EQ(world.Errors(), 1) << "start " << start;
        // Cleared so that the next pass counts its own error alone.
        world.logs().Clear();
    }
}

// Values the server may hold that make no sense: refused one by one, each with
// an error naming it, the rest applied.
TEST_F(RemoteConfigManagerTest, OutOfRangeValuesAreRefusedForTheirDefaults) {
    // One value is negative, one is beyond a 32-bit integer's 2147483647, and one is text where a
    // boolean is expected. The first two fall back to 0.1 and 1, while the third is converted.
    WriteServer(R"({"min_value_revenue": -2, "config_max_day_send_revenue": 99999999999, "AdsEnabled": "false"})");
    // This start just fetches the values; the one after the restart applies them.
    StartApp();
    world.Restart();
    RemoteConfigManager& m = StartApp();
    EXPECT_FLOAT_EQ(m.min_value_revenue, 0.1f);
    EXPECT_EQ(m.config_max_day_send_revenue, 1);
    EXPECT_FALSE(m.AdsEnabled) << "text the SDK converts is taken";
    EXPECT_EQ(world.logs().Count(engine::LogLevel::Error, "min_value_revenue"), 1);
    EXPECT_EQ(world.logs().Count(engine::LogLevel::Error, "config_max_day_send_revenue"), 1);
}

}  // namespace
