#include "platform/services/file_notification_service.h"

#include <condition_variable>
#include <mutex>

#include <gtest/gtest.h>

#include "platform/services/desktop_notifier.h"
#include "platform/storage/json_record.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace dogsim::test {
namespace {

constexpr Ticks kStart = 638'000'000'000'000'000;
constexpr Ticks kHour = kTicksPerSecond * 3600;

LocalNotification reminder(int id, Ticks fireTime) {
  LocalNotification n;
  n.id = id;
  n.channelId = "dog_simulation_reminders";
  n.title = "Title " + std::to_string(id);
  n.text = "Text " + std::to_string(id);
  n.fireTime = fireTime;
  n.smallIcon = "icon_small";
  n.largeIconPath = "/data/notification_large.png";
  return n;
}

std::vector<int> idsOf(const std::vector<LocalNotification>& list) {
  std::vector<int> ids;
  ids.reserve(list.size());
  for (const LocalNotification& n : list) ids.push_back(n.id);
  return ids;
}

class FileNotificationServiceTest : public ::testing::Test {
 protected:
  std::unique_ptr<FileNotificationService> service(Ticks now = kStart) {
    return std::make_unique<FileNotificationService>(folder.path(), now, [this](const LocalNotification& n) {
      shown.push_back(n);
      return outcome;
    });
  }

  TempDir folder;
  TestEngine t;
  std::vector<LocalNotification> shown;
  DesktopNotifier::Outcome outcome = DesktopNotifier::Outcome::Shown;
};

TEST_F(FileNotificationServiceTest, PendingRemindersOutliveTheRunAndOverdueOnesAreDropped) {
  {
    auto first = service();
    first->schedule(reminder(1001, kStart + kHour * 4));
    first->schedule(reminder(1002, kStart + kHour * 1));
    first->schedule(reminder(1001, kStart + kHour * 5));
    EXPECT_EQ(idsOf(first->pending()), (std::vector<int>{1002, 1001})) << "the same id replaces";
  }
  auto later = service(kStart + kHour * 2);
  ASSERT_EQ(idsOf(later->pending()), std::vector<int>{1001});
  const LocalNotification kept = later->pending()[0];
  EXPECT_EQ(kept.fireTime, kStart + kHour * 5);
  EXPECT_EQ(kept.title, "Title 1001");
  EXPECT_EQ(kept.largeIconPath, "/data/notification_large.png");
  EXPECT_TRUE(t.log().contains("Notifications: 1 reminders fell due while the game was closed"));
  EXPECT_TRUE(shown.empty()) << "a reminder due while the game was closed is not shown late";
}

TEST_F(FileNotificationServiceTest, DueRemindersAreShownOnceInTimeOrderAndLeaveTheFile) {
  auto s = service();
  s->schedule(reminder(1004, kStart + kHour * 48));
  s->schedule(reminder(1002, kStart + kHour * 2));
  s->schedule(reminder(1001, kStart + kHour * 1));
  s->showDue(kStart + kHour * 1 - 1);
  EXPECT_TRUE(shown.empty());
  s->showDue(kStart + kHour * 3);
  s->showDue(kStart + kHour * 3);
  EXPECT_EQ(idsOf(shown), (std::vector<int>{1001, 1002}));
  EXPECT_EQ(idsOf(s->pending()), std::vector<int>{1004});
  EXPECT_EQ(idsOf(service()->pending()), std::vector<int>{1004}) << "the file holds what is left";
}

TEST_F(FileNotificationServiceTest, CancelAllEmptiesTheFileToo) {
  auto s = service();
  s->schedule(reminder(1001, kStart + kHour));
  s->cancelAll();
  EXPECT_TRUE(s->pending().empty());
  EXPECT_TRUE(service()->pending().empty());
  EXPECT_TRUE(s->hasPermission(LocalNotifications::kPostPermission));
}

TEST_F(FileNotificationServiceTest, ADamagedFileOrEntryIsLoggedAndLeavesNothingPending) {
  DataFolder data(folder.path());
  ASSERT_TRUE(data.writeText(FileNotificationService::kFileName, "{\"pending\":[{\"id\":\"x\"}").ok);
  EXPECT_TRUE(service()->pending().empty());
  EXPECT_TRUE(t.log().containsFragment("notifications.json is unreadable (not valid JSON)"));
  JsonRecord good;
  good.setInteger("id", 1003);
  good.setText("fireTime", ticksToText(kStart + kHour));
  JsonRecord noTime;
  noTime.setInteger("id", 1005);
  JsonRecord file;
  file.setRecords("pending", {noTime, good});
  ASSERT_TRUE(data.writeText(FileNotificationService::kFileName, file.dump()).ok);
  EXPECT_EQ(idsOf(service()->pending()), std::vector<int>{1003});
  EXPECT_TRUE(t.log().contains("Notifications: a pending reminder without an id or time is dropped"));
}

TEST_F(FileNotificationServiceTest, AMissingNotifierIsLoggedOnceOnTheMainThread) {
  outcome = DesktopNotifier::Outcome::NotInstalled;
  auto s = service();
  t.engine().installModule<LocalNotifications>(std::move(s));
  auto& installed = static_cast<FileNotificationService&>(*t.engine().findModule<LocalNotifications>());
  installed.schedule(reminder(1001, kStart + kHour));
  installed.schedule(reminder(1002, kStart + kHour));
  installed.showDue(kStart + kHour);
  EXPECT_FALSE(t.log().containsFragment("notify-send")) << "logged only at the next frame";
  t.frames(1);
  EXPECT_EQ(t.log().count("Notifications: notify-send is not installed, so due reminders are not shown"), 1u);
}

TEST_F(FileNotificationServiceTest, TheTimerShowsAReminderWhenItFallsDue) {
  std::mutex mutex;
  std::condition_variable changed;
  int shownByTimer = 0;
  FileNotificationService s(folder.path(), kStart, [&](const LocalNotification&) {
    std::lock_guard lock(mutex);
    ++shownByTimer;
    changed.notify_all();
    return DesktopNotifier::Outcome::Shown;
  });
  s.startTimer();
  s.schedule(reminder(1001, SystemClock().utcTicks() - 1));
  s.schedule(reminder(1005, SystemClock().utcTicks() + kHour * 24 * 7));
  std::unique_lock lock(mutex);
  EXPECT_TRUE(changed.wait_for(lock, std::chrono::seconds(10), [&] { return shownByTimer == 1; }));
  EXPECT_EQ(idsOf(s.pending()), std::vector<int>{1005});
}

TEST(DesktopNotifierTest, TextsFollowTheEndOfOptions) {
  EXPECT_EQ(DesktopNotifier::arguments("--help", "-x text", "/data/icon.png"),
            (std::vector<std::string>{"notify-send", "--app-name=dogsim", "--icon=/data/icon.png", "--",
                                      "--help", "-x text"}));
  EXPECT_EQ(DesktopNotifier::arguments("Title", "Text", ""),
            (std::vector<std::string>{"notify-send", "--app-name=dogsim", "--", "Title", "Text"}));
}

}  // namespace
}  // namespace dogsim::test
