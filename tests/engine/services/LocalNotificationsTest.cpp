/*
 * Checks that scheduled notifications are shown when due, survive restarts in the key-value store,
 * and recover from a malformed stored table. A test calls Start for each engine, which sets the
 * calendar, adds the center and registers the channel; world.Restart() then ends that engine but
 * keeps its data. What was shown is gathered in the fixture, across the restarts.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "engine/services/LocalNotifications.h"
#include "engine/services/WallClock.h"
#include "engine/store/KeyValueStore.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace std::chrono;

// Records ids in a vector owned by the fixture, because the shower itself goes away with its
// center at each restart.
struct FakeShower : engine::NotificationShower {
    explicit FakeShower(std::vector<int>& shown) : shown(shown) {}
    void Show(int id, const engine::LocalNotification&, const engine::NotificationChannel&) override {
        shown.push_back(id);
    }
    std::vector<int>& shown;
};

// Each start of the app gets a new engine on the same data folder; the calendar
// of start n begins `startTimes[n]` seconds after the first start's.
class LocalNotificationsTest : public ::testing::Test {
protected:
    engine::LocalNotificationCenter& Start(double calendarOffset) {
        engine::Engine& e = world.engine();
        // The calendar is the first start plus the offset plus the engine's unscaled time, so
        // RunFor moves it too. It is provided before the center is added.
        e.ProvideOwned<engine::WallClock>(std::make_unique<engine::SimulatedWallClock>(
            kFirstStart + duration_cast<system_clock::duration>(duration<double>(calendarOffset)),
            [&e] { return e.clock().unscaledTime; }));
        auto& center = static_cast<engine::LocalNotificationCenter&>(
            e.AddModule(std::make_unique<engine::LocalNotificationCenter>(e, std::make_unique<FakeShower>(shown))));
        center.RegisterNotificationChannel({"GameNotification", "Plivon Channel", "Generic notifications", 4});
        return center;
    }
    // Counts from the first start, whatever offset the current engine was started with.
    engine::LocalNotification At(double secondsAfterFirstStart) const {
        engine::LocalNotification n;
        n.text = "Come back";
        n.fireTime = kFirstStart + duration_cast<system_clock::duration>(duration<double>(secondsAfterFirstStart));
        return n;
    }

    static inline const system_clock::time_point kFirstStart = sys_days(year{2026} / January / 1);
    testsupport::TestWorld world;
    std::vector<int> shown;
};

TEST_F(LocalNotificationsTest, ADueNotificationIsShownOnceAndWaitsInTheStoreAcrossRestarts) {
    engine::LocalNotificationCenter& first = Start(0.0);
    const int later = first.SendNotification(At(100.0), "GameNotification");
    const int soon = first.SendNotification(At(2.0), "GameNotification");
    const int cancelled = first.SendNotification(At(3.0), "GameNotification");
    first.CancelNotification(cancelled);
    EXPECT_EQ(first.SendNotification(At(1.0), "Elsewhere"), -1) << "an unknown channel";
    // Passes 2 s and 3 s but not 100 s, so of the three accepted only `soon` may appear; the one
    // for 3 s was cancelled.
    world.RunFor(5.0f);
    EXPECT_EQ(shown, std::vector<int>{soon});

    world.Restart();
    // The calendar now runs from 50 s to 55 s, still short of 100 s.
    engine::LocalNotificationCenter& second = Start(50.0);
    world.RunFor(5.0f);
    EXPECT_EQ(shown, std::vector<int>{soon}) << "not due yet, and the shown one is gone";
    ASSERT_EQ(second.scheduled().size(), 1u);
    EXPECT_EQ(second.scheduled()[0].id, later);
    EXPECT_GT(second.SendNotification(At(500.0), "GameNotification"), later) << "ids are never reused";

    world.Restart();
    // At 200 s the one for 100 s is overdue, while the one just added for 500 s must stay silent.
    Start(200.0);
    world.RunFor(2.0f);
    EXPECT_EQ(shown, (std::vector<int>{soon, later})) << "due while the game was closed: shown at the start";
    EXPECT_EQ(world.Errors(), 1) << "only the unknown channel";
}

TEST_F(LocalNotificationsTest, AMalformedStoredTableIsResetWithOneErrorAndTheSaveIsUntouched) {
    {
        // The reference belongs to the engine that Restart replaces, so it is confined to this
        // block.
        engine::KeyValueStore& store = *world.engine().store();
        // Valid JSON of the wrong shape: the id is text where a number is needed.
        store.SetString(engine::LocalNotificationCenter::kStoreKey, R"({"nextId": 3, "pending": [{"id": "x"}]})");
        store.SetString("GameData", "{\"kept\": true}");
        // Written out before the restart, so that the next engine finds both entries.
        store.Save();
    }
    world.Restart();
    engine::LocalNotificationCenter& center = Start(0.0);
    world.RunFor(2.0f);
    EXPECT_TRUE(center.scheduled().empty());
    EXPECT_EQ(world.Errors(), 1);
    EXPECT_EQ(world.engine().store()->GetString("GameData"), "{\"kept\": true}");
    // Sending works again after the reset; a refusal would return -1.
    EXPECT_GT(center.SendNotification(At(10.0), "GameNotification"), 0);
}

}  // namespace
