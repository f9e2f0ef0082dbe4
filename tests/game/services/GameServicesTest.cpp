/*
 * Runs the start scene's service objects against local services, once with the dependency check
 * answering Available and once with UnavailableOther, and checks what each answer switches on.
 * SetUp registers the services on the test engine, then creates the RemoteConfigManager,
 * GameManager and GameServices objects in that order and lets four seconds of world time pass, so
 * the test body sees the outcome. The evidence comes from the managers' fields and statics, the
 * world's captured log lines, and the event log's file read back as text.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/services/EventLog.h"
#include "engine/services/LocalAnalytics.h"
#include "engine/services/LocalAttribution.h"
#include "engine/services/LocalMessaging.h"
#include "engine/services/LocalRemoteConfig.h"
#include "game/core/GameManager.h"
#include "game/services/GameServices.h"
#include "game/services/RemoteConfigManager.h"
#include "tests/support/TestWorld.h"

using namespace ovorun;

namespace {

// The start scene's services on the local stand-ins, with the analytics
// service's dependency check answering `status`.
class GameServicesTest : public ::testing::TestWithParam<engine::DependencyStatus> {
protected:
    void SetUp() override {
        engine::Engine& e = world.engine();
        // The clock passed in returns the epoch on each call, so nothing the log takes from it
        // depends on when the test runs.
        log = std::make_unique<engine::EventLog>(world.dataDir().path() / engine::EventLog::kFileName, "test",
                                                 [] { return std::chrono::system_clock::time_point{}; });
        engine::LocalAnalytics::Settings settings;
        settings.checkResult = GetParam();
        // AddModule takes ownership; the cast recovers the concrete type so the same object can
        // also be provided under its interface.
        auto& analytics = static_cast<engine::LocalAnalytics&>(
            e.AddModule(std::make_unique<engine::LocalAnalytics>(e, *log, 3, settings)));
        e.Provide<engine::Analytics>(&analytics);
        auto& remote = static_cast<engine::LocalRemoteConfig&>(
            e.AddModule(std::make_unique<engine::LocalRemoteConfig>(e, world.dataDir().path(), 3)));
        e.Provide<engine::RemoteConfig>(&remote);
        auto& messaging =
            static_cast<engine::LocalMessaging&>(e.AddModule(std::make_unique<engine::LocalMessaging>(e, 3)));
        e.Provide<engine::Messaging>(&messaging);
        // Attribution reaches the log through a callable instead of a reference, and the pointer
        // kept here does not own the object.
        attribution = &e.ProvideOwned<engine::Attribution>(std::make_unique<engine::LocalAttribution>(
            [this] { return log.get(); }, world.dataDir().path(), 3));

        remoteConfig = &engine::GameObject::Create("RemoteConfigManager").AddComponent<RemoteConfigManager>();
        engine::GameObject::Create("GameManager").AddComponent<GameManager>();
        services = &engine::GameObject::Create("GameServices").AddComponent<GameServices>();
        // The test body asserts without waiting any further, so this run has to cover the
        // dependency check and the fetch.
        world.RunFor(4.0f);
        log->FlushAndWait();
    }
    // Reads the file from disk on each call, so FlushAndWait has to come first for recent entries
    // to show. A file that cannot be opened reads as empty text.
    std::string Logged() const {
        std::ifstream in(log->file());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Declared first, so it outlives the engine whose services write to it.
    std::unique_ptr<engine::EventLog> log;
    testsupport::TestWorld world;
    engine::LocalAttribution* attribution = nullptr;
    RemoteConfigManager* remoteConfig = nullptr;
    GameServices* services = nullptr;
};

TEST_P(GameServicesTest, TheDependencyCheckDecidesAnalyticsAndTheRemoteConfigurationForTheRun) {
    // One flag drives both runs: with UnavailableOther it is false, so the positive expectations
    // flip and the error count becomes 1 instead of 0.
    const bool available = GetParam() == engine::DependencyStatus::Available;
    EXPECT_EQ(GameServices::FirebaseInited(), available);
    EXPECT_EQ(remoteConfig->fetcheCompleted, available);
    EXPECT_EQ(remoteConfig->RemoteConfigReady, available);
    EXPECT_EQ(Logged().find("user_property") != std::string::npos, available);
    EXPECT_EQ(Logged().find("Ovorun_current_level") != std::string::npos, available) << "prefixed";
    EXPECT_EQ(world.logs().Count(engine::LogLevel::Error, "Could not resolve all Firebase dependencies: "),
              available ? 0 : 1);
    EXPECT_EQ(services->FirebaseMesssageToken.empty(), !available);
    // The attribution SDK starts whatever the analytics check says, with a device id kept in the data folder.
    EXPECT_TRUE(attribution->started());
    EXPECT_FALSE(GameServices::AttributionDeviceId().empty());
    GameServices::SendAttributionEvent("event_interstitial_ad_impression", "event_interstitial_ad_impression",
                                       "Win game");
    // The flush in SetUp came before this event, so a second one is needed before the file is read
    // again.
    log->FlushAndWait();
    EXPECT_NE(Logged().find("\"attribution\""), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Statuses, GameServicesTest,
                         ::testing::Values(engine::DependencyStatus::Available,
                                           engine::DependencyStatus::UnavailableOther));

}  // namespace
