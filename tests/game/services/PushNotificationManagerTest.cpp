/*
 * Checks how local notifications are scheduled, recorded and cancelled, using a notification
 * center on a simulated wall clock with a display that shows nothing. Two places are compared: the
 * center's scheduled list, and the map in the saved settings that ties a notification type to one
 * scheduled id. Start-up already arms one reminder, so each test begins with one entry in both.
 * Cancelling goes through the map and reaches just the id recorded there.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/object/GameObject.h"
#include "engine/services/LocalNotifications.h"
#include "engine/services/WallClock.h"
#include "game/core/Database.h"
#include "game/core/GameManager.h"
#include "game/services/PushNotificationManager.h"
#include "tests/support/TestWorld.h"

using namespace ovorun;

namespace {

// Swallows what would be displayed; the tests look at the scheduled list instead.
struct NoShower : engine::NotificationShower {
    void Show(int, const engine::LocalNotification&, const engine::NotificationChannel&) override {}
};

// The start scene's order: the notification manager wakes before the game manager.
class PushNotificationManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine& e = world.engine();
        // Wall time starts 20000 days (480000 hours) after the epoch and advances with the
        // engine's unscaled time, so it does not depend on the machine's date.
        e.ProvideOwned<engine::WallClock>(std::make_unique<engine::SimulatedWallClock>(
            std::chrono::system_clock::time_point{std::chrono::hours(24 * 20000)},
            [&e] { return e.clock().unscaledTime; }));
        center = &static_cast<engine::LocalNotificationCenter&>(
            e.AddModule(std::make_unique<engine::LocalNotificationCenter>(e, std::make_unique<NoShower>())));
        e.Provide<engine::LocalNotifications>(center);
        push = &engine::GameObject::Create("PushNotificationManager").AddComponent<PushNotificationManager>();
        gm = &engine::GameObject::Create("GameManager").AddComponent<GameManager>();
        // The first reminder is armed by the end of this frame, and the tests rely on that without
        // waiting again.
        world.Frames(1);
    }
    // Returns the live map by reference, so later changes are seen without asking again.
    std::map<PushNotificationType, int>& Ids() { return gm->Data.Setting.AndroidPNIndexes; }

    testsupport::TestWorld world;
    engine::LocalNotificationCenter* center = nullptr;
    PushNotificationManager* push = nullptr;
    GameManager* gm = nullptr;
};

TEST_F(PushNotificationManagerTest, FirstStartRequestsOpensTheChannelAndArmsTheComebackReminder) {
    EXPECT_TRUE(gm->Data.Setting.RequestedPN);
    EXPECT_TRUE(gm->Data.Setting.EnablePN);
    ASSERT_EQ(center->scheduled().size(), 1u);
    const auto& reminder = center->scheduled()[0];
    EXPECT_EQ(reminder.channelId, "GameNotification");
    EXPECT_EQ(reminder.notification.text, GameManager::kComebackText);
    EXPECT_EQ(reminder.notification.smallIcon, "icon_0");
    EXPECT_EQ(reminder.notification.largeIcon, "icon_1");
    EXPECT_EQ(Ids().at(PushNotificationType::REMIND_COMEBACK), reminder.id);
    EXPECT_TRUE(world.logs().Contains("PSN >Request for Push Notification"));
    EXPECT_TRUE(world.logs().Contains("PSN >Set Notification: More funny challenges ahead. Play now! - After 45000 secs"));
    // Read back from the store and not from gm->Data, so the check covers what was written. The
    // dereference needs a save to exist.
    const GameData stored = *Database::Load(*world.engine().store());
    EXPECT_EQ(stored.Setting.AndroidPNIndexes, Ids()) << "the id is saved";
}

TEST_F(PushNotificationManagerTest, WithNotificationsOffNothingIsScheduled) {
    // Clears the start-up reminder from both places first, so the empty results below show that
    // the call with EnablePN off added nothing.
    push->CancelNotification(PushNotificationType::REMIND_COMEBACK);
    gm->Data.Setting.EnablePN = false;
    push->ScheduleNotification(PushNotificationType::REMIND_COMEBACK, "Come back", 60);
    EXPECT_TRUE(center->scheduled().empty());
    EXPECT_TRUE(Ids().empty());
}

TEST_F(PushNotificationManagerTest, ASecondReminderKeepsTheFirstIdSoCancelRemovesOnlyTheFirst) {
    const int first = Ids().at(PushNotificationType::REMIND_COMEBACK);
    // The scheduled count goes 1, 2, 1, 1 through this test. The map still holds the first id
    // after this call, so the first cancel takes that reminder and erases the entry, and the
    // second cancel finds no id and leaves "Again" scheduled.
    push->ScheduleNotification(PushNotificationType::REMIND_COMEBACK, "Again", 60);
    ASSERT_EQ(center->scheduled().size(), 2u);
    EXPECT_EQ(Ids().at(PushNotificationType::REMIND_COMEBACK), first);

    push->CancelNotification(PushNotificationType::REMIND_COMEBACK);
    EXPECT_FALSE(Ids().contains(PushNotificationType::REMIND_COMEBACK));
    ASSERT_EQ(center->scheduled().size(), 1u);
    EXPECT_EQ(center->scheduled()[0].notification.text, "Again");
    push->CancelNotification(PushNotificationType::REMIND_COMEBACK);
    EXPECT_EQ(center->scheduled().size(), 1u) << "nothing recorded: nothing cancelled";
}

}  // namespace
