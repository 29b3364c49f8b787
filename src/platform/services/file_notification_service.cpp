#include "platform/services/file_notification_service.h"

#include <algorithm>
#include <chrono>

#include "platform/engine/log.h"
#include "platform/storage/json_record.h"

namespace dogsim {
namespace {

// The timer looks again at least this often, so a clock set forward is noticed.
constexpr std::chrono::seconds kLongestWait{60};
constexpr std::size_t kMaxFileBytes = std::size_t{256} * 1024;

JsonRecord recordOf(const LocalNotification& n) {
  JsonRecord r;
  r.setInteger("id", n.id);
  r.setText("channel", n.channelId);
  r.setText("title", n.title);
  r.setText("text", n.text);
  r.setText("fireTime", ticksToText(n.fireTime));
  r.setText("smallIcon", n.smallIcon);
  r.setText("largeIcon", n.largeIconPath);
  r.setBoolean("autoCancel", n.autoCancel);
  return r;
}

std::optional<LocalNotification> notificationOf(const JsonRecord& r) {
  std::optional<int> id = r.integer("id");
  std::optional<Ticks> fireTime = parseTicks(r.text("fireTime").value_or(""));
  if (!id || !fireTime) return std::nullopt;
  LocalNotification n;
  n.id = *id;
  n.fireTime = *fireTime;
  n.channelId = r.text("channel").value_or("");
  n.title = r.text("title").value_or("");
  n.text = r.text("text").value_or("");
  n.smallIcon = r.text("smallIcon").value_or("");
  n.largeIconPath = r.text("largeIcon").value_or("");
  n.autoCancel = r.boolean("autoCancel").value_or(true);
  return n;
}

}  // namespace

FileNotificationService::FileNotificationService(std::filesystem::path dataFolder, Ticks now, Show show)
    : folder_(std::move(dataFolder)), show_(std::move(show)) {
  load(now);
}

FileNotificationService::~FileNotificationService() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (timer_.joinable()) timer_.join();
}

DesktopNotifier::Outcome FileNotificationService::showOnDesktop(const LocalNotification& notification) {
  return DesktopNotifier::show(notification.title, notification.text, notification.largeIconPath);
}

void FileNotificationService::load(Ticks now) {
  if (!folder_.exists(kFileName)) return;
  FileContents contents = folder_.read(kFileName, kMaxFileBytes);
  std::string error = contents.error;
  std::optional<JsonRecord> file = contents.ok ? JsonRecord::parse(contents.text(), &error) : std::nullopt;
  std::optional<std::vector<JsonRecord>> entries = file ? file->records("pending") : std::nullopt;
  if (!entries) {
    Log::warning("Notifications: " + std::string(kFileName) + " is unreadable (" +
                 (error.empty() ? "no pending list" : error) + "); no reminders are pending");
    return;
  }
  int overdue = 0;
  for (const JsonRecord& entry : *entries) {
    std::optional<LocalNotification> n = notificationOf(entry);
    if (!n) {
      Log::warning("Notifications: a pending reminder without an id or time is dropped");
    } else if (n->fireTime <= now) {
      ++overdue;
    } else {
      pending_.push_back(*n);
    }
  }
  if (overdue > 0) {
    Log::info("Notifications: " + std::to_string(overdue) + " reminders fell due while the game was closed");
  }
}

void FileNotificationService::registerChannel(const NotificationChannel&) {
  // The desktop notifier has no channels; every reminder is shown alike.
}

void FileNotificationService::schedule(const LocalNotification& notification) {
  {
    std::lock_guard lock(mutex_);
    std::erase_if(pending_, [&](const LocalNotification& n) { return n.id == notification.id; });
    pending_.push_back(notification);
    saveLocked();
    changed_ = true;
  }
  wake_.notify_all();
}

void FileNotificationService::cancelAll() {
  std::lock_guard lock(mutex_);
  pending_.clear();
  saveLocked();
}

void FileNotificationService::showDue(Ticks now) {
  std::lock_guard lock(mutex_);
  showDueLocked(now);
}

void FileNotificationService::showDueLocked(Ticks now) {
  auto due = std::stable_partition(pending_.begin(), pending_.end(),
                                   [now](const LocalNotification& n) { return n.fireTime > now; });
  if (due == pending_.end()) return;
  std::vector<LocalNotification> shown(due, pending_.end());
  pending_.erase(due, pending_.end());
  std::sort(shown.begin(), shown.end(),
            [](const LocalNotification& a, const LocalNotification& b) { return a.fireTime < b.fireTime; });
  for (const LocalNotification& n : shown) {
    DesktopNotifier::Outcome outcome = show_(n);
    if (outcome == DesktopNotifier::Outcome::NotInstalled && !notifierMissingNoted_) {
      notifierMissingNoted_ = true;
      note("Notifications: notify-send is not installed, so due reminders are not shown");
    } else if (outcome == DesktopNotifier::Outcome::Failed) {
      note("Notifications: the desktop notifier could not show reminder " + std::to_string(n.id));
    }
  }
  saveLocked();
}

void FileNotificationService::saveLocked() {
  if (!folder_.available()) return;
  std::vector<JsonRecord> entries;
  for (const LocalNotification& n : pending_) entries.push_back(recordOf(n));
  JsonRecord file;
  file.setRecords("pending", entries);
  FileOutcome written = folder_.writeText(kFileName, file.dump());
  if (!written.ok) note("Notifications: pending reminders not saved: " + written.error);
}

void FileNotificationService::note(std::string line) { notes_.push_back(std::move(line)); }

std::vector<LocalNotification> FileNotificationService::pending() const {
  std::lock_guard lock(mutex_);
  return pending_;
}

void FileNotificationService::frameBegin() {
  std::vector<std::string> lines;
  {
    std::lock_guard lock(mutex_);
    lines.swap(notes_);
  }
  for (const std::string& line : lines) Log::warning(line);
}

void FileNotificationService::startTimer() {
  std::lock_guard lock(mutex_);
  if (!timer_.joinable()) timer_ = std::thread([this] { runTimer(); });
}

void FileNotificationService::runTimer() {
  const SystemClock clock;
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    const Ticks now = clock.utcTicks();
    showDueLocked(now);
    auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(kLongestWait);
    for (const LocalNotification& n : pending_) {
      const auto until = std::chrono::milliseconds((n.fireTime - now) / (kTicksPerSecond / 1000) + 1);
      wait = std::min(wait, until);
    }
    wake_.wait_for(lock, wait, [this] { return stopping_ || changed_; });
    changed_ = false;
  }
}

}  // namespace dogsim
