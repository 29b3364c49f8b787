#include "services/notifications/notification_manager.h"

#include <gtest/gtest.h>

#include "content/notifications/notification_content.h"
#include "platform/engine/game_object.h"
#include "platform/media/png_codec.h"
#include "platform/services/recording_notifications.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace dogsim::test {
namespace {

constexpr std::int64_t kLocalOffset = std::int64_t{2} * 3600;

Ticks localTicks(const DateTime& local) { return ticksFromDateTime(local) - kLocalOffset * kTicksPerSecond; }

/// A run whose local time is two hours ahead of UTC, with the recording
/// notification service and the large icon resource.
class NotificationManagerTest : public ::testing::Test {
 protected:
  explicit NotificationManagerTest(DateTime localNow = {2026, 3, 14, 9, 30, 0}, bool granted = false)
      : t(options(localNow)),
        service(static_cast<RecordingNotifications&>(t.engine().installModule<LocalNotifications>(
            std::make_unique<RecordingNotifications>(granted)))) {
    registerNotificationIcon(t.engine().resources());
  }
  EngineOptions options(DateTime localNow) {
    EngineOptions o;
    o.clock = std::make_unique<ManualClock>(localTicks(localNow), kLocalOffset);
    o.dataFolder = folder.path();
    return o;
  }
  NotificationManager& make() {
    buildNotificationManagerObject();
    return *NotificationManager::instance;
  }
  const LocalNotification& pending(int id) {
    for (const LocalNotification& n : service.pending()) {
      if (n.id == id) return n;
    }
    static const LocalNotification none;
    ADD_FAILURE() << "no reminder " << id;
    return none;
  }

  TempDir folder;
  TestEngine t;
  RecordingNotifications& service;
};

TEST_F(NotificationManagerTest, StartingRegistersTheChannelAsksPermissionAndClearsLeftovers) {
  service.schedule({1001, "dog_simulation_reminders", "Left over", "from a killed run", 1, "", "", true});
  NotificationManager& manager = make();
  EXPECT_EQ(service.cancelAllCalls(), 1);
  EXPECT_TRUE(service.pending().empty());
  ASSERT_EQ(service.channels().size(), 1u);
  const NotificationChannel& channel = service.channels()[0];
  EXPECT_EQ(channel.id, "dog_simulation_reminders");
  EXPECT_EQ(channel.name, "Game Reminders");
  EXPECT_EQ(channel.description, "Zer Eriduvevud game reminder notifications");
  EXPECT_EQ(channel.importance, NotificationImportance::High);
  EXPECT_TRUE(channel.enableVibration);
  EXPECT_FALSE(channel.enableLights || channel.canShowBadge || channel.canBypassDoNotDisturb);
  EXPECT_EQ(channel.lockScreenVisibility, LockScreenVisibility::Public);
  EXPECT_EQ(service.permissionRequests(), std::vector<std::string>{"android.permission.POST_NOTIFICATIONS"});
  EXPECT_EQ(manager.largeIconFilePath, (folder.path() / "notification_large.png").string());
  const std::optional<Texture2D> icon = PngCodec::readFile(manager.largeIconFilePath);
  ASSERT_TRUE(icon.has_value());
  EXPECT_EQ(icon->width, 192);
}

TEST_F(NotificationManagerTest, GoingToTheBackgroundAtHalfPastNineSchedulesTheFiveReminders) {
  NotificationManager& manager = make();
  const Ticks now = Clock::utcNow();
  t.engine().notifyPause(true);
  ASSERT_EQ(service.pending().size(), 5u);
  std::vector<int> ids;
  for (const LocalNotification& n : service.pending()) ids.push_back(n.id);
  EXPECT_EQ(ids, (std::vector<int>{1001, 1002, 1003, 1004, 1005}));
  EXPECT_EQ(pending(1001).fireTime, now + kTicksPerSecond * 3600 * 4);
  EXPECT_EQ(pending(1002).fireTime, localTicks({2026, 3, 14, 10, 0, 0})) << "10:00 the same day";
  EXPECT_EQ(pending(1003).fireTime, localTicks({2026, 3, 15, 9, 0, 0})) << "09:00 the next day";
  EXPECT_EQ(pending(1004).fireTime, now + kTicksPerSecond * 3600 * 48);
  EXPECT_EQ(pending(1005).fireTime, now + 7 * kTicksPerSecond * 3600 * 24);
  EXPECT_EQ(pending(1001).title, "Your dog is hungry!");
  EXPECT_EQ(pending(1001).text, "Come back and feed your puppy!");
  EXPECT_EQ(pending(1004).text, "Your puppy hasn't seen you for 2 days...");
  for (const LocalNotification& n : service.pending()) {
    EXPECT_EQ(n.channelId, "dog_simulation_reminders");
    EXPECT_EQ(n.smallIcon, "icon_small");
    EXPECT_EQ(n.largeIconPath, manager.largeIconFilePath);
    EXPECT_TRUE(n.autoCancel);
  }
}

TEST_F(NotificationManagerTest, BackgroundingTwiceLeavesFiveAndComingBackCancelsAll) {
  make();
  t.engine().notifyPause(true);
  t.clock().advanceSeconds(60.0);
  t.engine().notifyPause(true);
  EXPECT_EQ(service.pending().size(), 5u);
  t.engine().notifyPause(false);
  EXPECT_TRUE(service.pending().empty());
}

TEST_F(NotificationManagerTest, ASecondManagerRemovesItself) {
  NotificationManager& first = make();
  buildNotificationManagerObject();
  t.frames(1);
  EXPECT_EQ(NotificationManager::instance.get(), &first);
  EXPECT_EQ(GameObject::findObjectsOfType<NotificationManager>().size(), 1u);
  EXPECT_EQ(service.channels().size(), 1u);
}

class NotificationManagerAtTenTest : public NotificationManagerTest {
 protected:
  NotificationManagerAtTenTest() : NotificationManagerTest({2026, 3, 14, 10, 0, 0}, true) {}
};

TEST_F(NotificationManagerAtTenTest, AtExactlyTenTheChestReminderIsForTomorrow) {
  make();
  EXPECT_TRUE(service.permissionRequests().empty()) << "a granted permission is not asked again";
  t.engine().notifyPause(true);
  EXPECT_EQ(pending(1002).fireTime, localTicks({2026, 3, 15, 10, 0, 0}));
}

TEST(NotificationManagerWithoutIconTest, AMissingIconOrFolderIsAWarningAndRemindersGoOutWithout) {
  TestEngine t;
  auto& service = static_cast<RecordingNotifications&>(
      t.engine().installModule<LocalNotifications>(std::make_unique<RecordingNotifications>()));
  buildNotificationManagerObject();
  EXPECT_TRUE(t.log().contains(
      "[NotificationManager] Large icon not found at Resources/NotificationIcon/notification_large"));
  t.engine().notifyPause(true);
  ASSERT_EQ(service.pending().size(), 5u);
  EXPECT_EQ(service.pending()[0].largeIconPath, "");
  NotificationManager::instance->gameObject().setActive(false);

  TestEngine noFolder;
  registerNotificationIcon(noFolder.engine().resources());
  buildNotificationManagerObject();
  EXPECT_TRUE(noFolder.log().contains(
      "[NotificationManager] Failed to write large icon: no data folder in this run"));
  EXPECT_EQ(NotificationManager::instance->largeIconFilePath, "");
}

}  // namespace
}  // namespace dogsim::test
