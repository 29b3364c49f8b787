#pragma once

#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace dogsim {

class LocalNotifications;

/// Brings the player back with five reminders. Whenever the game goes to
/// the background the pending reminders are replaced by a fresh set timed
/// from that moment; whenever it comes back they are all cancelled, and so
/// are any left over from a run that ended in the background. Registers the
/// reminder channel, asks for the permission once per start and writes the
/// large icon to a file. Alive for the whole run.
class NotificationManager : public Behaviour {
 public:
  static Ref<NotificationManager> instance;

  static constexpr const char* CHANNEL_ID = "dog_simulation_reminders";
  static constexpr const char* LARGE_ICON_RESOURCE = "NotificationIcon/notification_large";
  static constexpr const char* LARGE_ICON_FILE = "notification_large.png";

  /// Where the large icon was written; empty until then.
  std::string largeIconFilePath;

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  void PrepareLargeIcon();
  void RegisterChannel(LocalNotifications& notifications) const;
  void ScheduleReminders(LocalNotifications& notifications) const;
  static LocalNotifications* Notifications();
};

}  // namespace dogsim
