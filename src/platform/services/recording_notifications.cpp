#include "platform/services/recording_notifications.h"

namespace dogsim {

bool RecordingNotifications::hasPermission(std::string_view permission) const {
  return permissionGranted_ && permission == kPostPermission;
}

void RecordingNotifications::schedule(const LocalNotification& notification) {
  std::erase_if(pending_, [&](const LocalNotification& n) { return n.id == notification.id; });
  pending_.push_back(notification);
}

void RecordingNotifications::cancelAll() {
  ++cancelAllCalls_;
  pending_.clear();
}

}  // namespace dogsim
