#pragma once

#include <string>
#include <vector>

#include "platform/services/local_notifications.h"

namespace dogsim {

/// The test double of local notifications: keeps the channels, the pending
/// notifications (a new one of the same id replaces the old) and the calls.
/// Whether the permission is granted is the test's to set.
class RecordingNotifications final : public LocalNotifications {
 public:
  explicit RecordingNotifications(bool permissionGranted = false) : permissionGranted_(permissionGranted) {}

  void registerChannel(const NotificationChannel& channel) override { channels_.push_back(channel); }
  bool hasPermission(std::string_view permission) const override;
  void requestPermission(std::string_view permission) override { requested_.emplace_back(permission); }
  void schedule(const LocalNotification& notification) override;
  void cancelAll() override;

  const std::vector<NotificationChannel>& channels() const { return channels_; }
  /// In the order they were scheduled.
  const std::vector<LocalNotification>& pending() const { return pending_; }
  const std::vector<std::string>& permissionRequests() const { return requested_; }
  int cancelAllCalls() const { return cancelAllCalls_; }
  void setPermissionGranted(bool granted) { permissionGranted_ = granted; }

 private:
  bool permissionGranted_;
  std::vector<NotificationChannel> channels_;
  std::vector<LocalNotification> pending_;
  std::vector<std::string> requested_;
  int cancelAllCalls_ = 0;
};

}  // namespace dogsim
