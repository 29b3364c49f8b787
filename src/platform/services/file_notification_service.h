#pragma once

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/desktop_notifier.h"
#include "platform/services/local_notifications.h"
#include "platform/storage/data_folder.h"

namespace dogsim {

/// The desktop's local notifications. The pending ones are kept in a file of
/// the data folder, and one is shown through the desktop notifier when it
/// falls due while the game runs, minimised or not. One that fell due while
/// the game was not running is dropped when the file is read: the desktop
/// could not show it then, and the player it would call back is already
/// here. The desktop asks no permission, so it is always granted.
class FileNotificationService final : public LocalNotifications {
 public:
  static constexpr const char* kFileName = "notifications.json";
  using Show = std::function<DesktopNotifier::Outcome(const LocalNotification&)>;

  /// Reads the pending notifications of earlier runs; `now` decides which
  /// of them are overdue.
  FileNotificationService(std::filesystem::path dataFolder, Ticks now, Show show = showOnDesktop);
  /// Stops the timer.
  ~FileNotificationService() override;
  FileNotificationService(const FileNotificationService&) = delete;
  FileNotificationService& operator=(const FileNotificationService&) = delete;

  void registerChannel(const NotificationChannel& channel) override;
  bool hasPermission(std::string_view) const override { return true; }
  void requestPermission(std::string_view) override {}
  void schedule(const LocalNotification& notification) override;
  void cancelAll() override;

  /// Shows and removes every pending notification due at `now`.
  void showDue(Ticks now);
  /// Starts the thread that calls showDue on time by the system's clock.
  void startTimer();
  std::vector<LocalNotification> pending() const;
  /// Logs what the timer noted since the last frame (the log belongs to the
  /// main thread).
  void frameBegin() override;

  static DesktopNotifier::Outcome showOnDesktop(const LocalNotification& notification);

 private:
  void load(Ticks now);
  void showDueLocked(Ticks now);
  /// Writes the pending list; a failure is noted.
  void saveLocked();
  void note(std::string line);
  void runTimer();

  DataFolder folder_;
  Show show_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<LocalNotification> pending_;
  std::vector<std::string> notes_;
  bool notifierMissingNoted_ = false;
  bool changed_ = false;
  bool stopping_ = false;
  std::thread timer_;
};

}  // namespace dogsim
