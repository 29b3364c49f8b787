/*
 * Keeps one manager alive across scenes and lets it swap the pending reminders as the game pauses
 * and resumes. Awake settles which instance stays, writes the icon file, then clears old
 * reminders, registers the channel and asks for permission if it is lacking. Each pause builds its
 * notifications from the fixed table kReminders, using the icon path and channel id prepared in
 * Awake.
 */
#include "services/notifications/notification_manager.h"

#include <array>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/run_statics.h"
#include "platform/engine/scene_manager.h"
#include "platform/media/png_codec.h"
#include "platform/services/local_notifications.h"
#include "platform/storage/data_folder.h"

namespace dogsim {

Ref<NotificationManager> NotificationManager::instance;

namespace {

// Registers a callback that empties the static reference, which would otherwise outlast the
// objects it points to.
const RunStaticsRegistrar kResetInstance{[] { NotificationManager::instance.reset(); }};

constexpr Ticks kHour = kTicksPerSecond * 3600;

/// A reminder fires so long after the game went to the background, or at
/// the next local clock time.
enum class Fire { After, AtClockTime };

// The field after counts only for Fire::After and hour only for Fire::AtClockTime; the table holds
// 0 in the one that does not apply.
struct Reminder {
  int id;
  const char* title;
  const char* text;
  Fire fire;
  Ticks after;
  int hour;
};

constexpr std::array<Reminder, 5> kReminders{{
    {1001, "Your dog is hungry!", "Come back and feed your puppy!", Fire::After, kHour * 4, 0},
    {1002, "Daily Chest Ready!", "Daily chest has been refreshed. Claim your coins now!", Fire::AtClockTime,
     0, 10},
    {1003, "New Daily Challenges!", "Fresh daily challenges are waiting for you!", Fire::AtClockTime, 0, 9},
    {1004, "Your dog misses you!", "Your puppy hasn't seen you for 2 days...", Fire::After, kHour * 48, 0},
    {1005, "Come back and visit!", "Your dog has learned new tricks! Come see!", Fire::After, kHour * 24 * 7,
     0},
}};

Ticks fireTimeOf(const Reminder& reminder, Ticks now) {
  // Going to the background at 20:00 sets 1001 for midnight, 1003 for 09:00 and 1002 for 10:00 the
  // next morning.
  return reminder.fire == Fire::After ? now + reminder.after : Clock::nextLocalTime(reminder.hour, 0);
}

}  // namespace

void NotificationManager::Awake() {
  // A second manager destroys its object and returns before it can cancel reminders or ask for
  // permission again.
  if (instance && instance.get() != this) {
    Destroy(&gameObject());
    return;
  }
  instance = this;
  SceneManager::DontDestroyOnLoad(gameObject());
  PrepareLargeIcon();
  LocalNotifications* notifications = Notifications();
  if (notifications == nullptr) return;
  // Reminders of a run that was closed in the background must not greet the
  // player who has come back.
  notifications->cancelAll();
  RegisterChannel(*notifications);
  if (!notifications->hasPermission(LocalNotifications::kPostPermission)) {
    notifications->requestPermission(LocalNotifications::kPostPermission);
  }
}

void NotificationManager::OnDestroy() {
  // A duplicate being destroyed must not clear the reference to the manager that stays.
  if (instance.get() == this) instance.reset();
}

void NotificationManager::OnApplicationPause(bool paused) {
  if (instance.get() != this) return;
  LocalNotifications* notifications = Notifications();
  if (notifications == nullptr) return;
  // Cancelling on pause as well as on resume keeps repeated pauses from stacking one set of
  // reminders on another.
  notifications->cancelAll();
  if (paused) ScheduleReminders(*notifications);
}

void NotificationManager::PrepareLargeIcon() {
  std::shared_ptr<Texture2D> icon = Resources::LoadAsset<Texture2D>(LARGE_ICON_RESOURCE);
  if (!icon) {
    Log::warning(
        "[NotificationManager] Large icon not found at Resources/NotificationIcon/notification_large");
    return;
  }
  const std::vector<std::uint8_t> png = PngCodec::encode(*icon);
  const DataFolder folder = DataFolder::current();
  // An empty encoding counts as a failure and is not written. Either failure returns before the
  // path is set, and the reminders are then scheduled with an empty largeIconPath.
  FileOutcome written = png.empty() ? FileOutcome{false, "the picture could not be encoded as PNG"}
                                    : folder.write(LARGE_ICON_FILE, png);
  if (!written.ok) {
    Log::warning("[NotificationManager] Failed to write large icon: " + written.error);
    return;
  }
  largeIconFilePath = folder.pathOf(LARGE_ICON_FILE).string();
}

void NotificationManager::RegisterChannel(LocalNotifications& notifications) const {
  NotificationChannel channel;
  // Must stay the same id that ScheduleReminders puts on its notifications, or they would name a
  // channel that is not registered here.
  channel.id = CHANNEL_ID;
  channel.name = "Game Reminders";
  channel.description = "Zer Eriduvevud game reminder notifications";
  channel.importance = NotificationImportance::High;
  channel.enableVibration = true;
  channel.enableLights = false;
  channel.canShowBadge = false;
  channel.canBypassDoNotDisturb = false;
  channel.lockScreenVisibility = LockScreenVisibility::Public;
  notifications.registerChannel(channel);
}

void NotificationManager::ScheduleReminders(LocalNotifications& notifications) const {
  // One clock reading serves the whole set, so the delays stay exact among themselves: 1004 comes
  // 44 hours after 1001.
  const Ticks now = Clock::utcNow();
  for (const Reminder& reminder : kReminders) {
    LocalNotification n;
    n.id = reminder.id;
    n.channelId = CHANNEL_ID;
    n.title = reminder.title;
    n.text = reminder.text;
    n.fireTime = fireTimeOf(reminder, now);
    n.smallIcon = "icon_small";
    n.largeIconPath = largeIconFilePath;
    n.autoCancel = true;
    notifications.schedule(n);
  }
}

// Looked up anew on each call and null without an engine or module; the callers then skip their
// notification work.
LocalNotifications* NotificationManager::Notifications() {
  Engine* engine = Engine::currentOrNull();
  return engine != nullptr ? engine->findModule<LocalNotifications>() : nullptr;
}

}  // namespace dogsim
