#pragma once

#include <string>
#include <string_view>

#include "platform/engine/clock.h"
#include "platform/engine/engine_module.h"

namespace dogsim {

enum class NotificationImportance { Low, Default, High };
enum class LockScreenVisibility { Secret, Private, Public };

/// A channel that notifications are posted on, as the phone shows it in the
/// app's notification settings.
struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  NotificationImportance importance = NotificationImportance::Default;
  bool enableVibration = false;
  bool enableLights = false;
  bool canShowBadge = false;
  bool canBypassDoNotDisturb = false;
  LockScreenVisibility lockScreenVisibility = LockScreenVisibility::Private;
};

/// One notification to show at a given time.
struct LocalNotification {
  int id = 0;
  std::string channelId;
  std::string title;
  std::string text;
  Ticks fireTime = 0;
  std::string smallIcon;
  /// A picture file; empty: none.
  std::string largeIconPath;
  /// Removed when the player taps it.
  bool autoCancel = true;
};

/// The device's local notifications. Game code reaches it as
/// `engine.findModule<LocalNotifications>()`; a run without one shows none.
class LocalNotifications : public EngineModule {
 public:
  /// The permission a phone asks for before showing notifications.
  static constexpr std::string_view kPostPermission = "android.permission.POST_NOTIFICATIONS";

  virtual void registerChannel(const NotificationChannel& channel) = 0;
  virtual bool hasPermission(std::string_view permission) const = 0;
  virtual void requestPermission(std::string_view permission) = 0;
  /// Schedules the notification; one with the same id is replaced.
  virtual void schedule(const LocalNotification& notification) = 0;
  /// Removes every scheduled and shown notification of the app.
  virtual void cancelAll() = 0;
};

}  // namespace dogsim
