#pragma once

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/analytics_client.h"

namespace dogsim {

/// The desktop analytics client: every event becomes one JSON object on its
/// own line of a file (kind, fields, UTC time). The file is opened once, at
/// initialisation, and appended to; initialisation fails when it cannot be
/// opened. Lines are written and flushed by a writer thread of the client's
/// own, so the frame never waits on the disk; the client's end writes what
/// is still queued. A last line left without its end (a run killed in the
/// middle of a write) is ended first, so the next event stays readable. A
/// failed write is logged once (on the main thread), and later events are
/// dropped.
class JsonLinesAnalyticsClient final : public AnalyticsClient {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  /// Writes to `kFileName` in `dataFolder`; an empty folder cannot be written.
  explicit JsonLinesAnalyticsClient(const std::filesystem::path& dataFolder);
  ~JsonLinesAnalyticsClient() override;
  JsonLinesAnalyticsClient(const JsonLinesAnalyticsClient&) = delete;
  JsonLinesAnalyticsClient& operator=(const JsonLinesAnalyticsClient&) = delete;

  void setAdvertisingIdTracking(bool enabled) override { advertisingIdTracking_ = enabled; }
  void initialize() override;
  void frameBegin() override;
  /// Returns once every event sent so far is in the file, or failed to get there.
  void waitUntilWritten();

  /// The object written for one event at the given UTC time text.
  static std::string eventLine(const AnalyticsEvent& event, const std::string& utcTime);

 protected:
  void send(const AnalyticsEvent& event) override;

 private:
  bool open();
  void writeQueued();
  void writeLines(const std::vector<std::string>& lines);
  void reportWriteFailure();

  std::filesystem::path path_;
  std::ofstream out_;  // the writer thread's alone once it runs
  bool advertisingIdTracking_ = true;
  std::atomic<bool> writeFailed_ = false;
  bool failureLogged_ = false;
  std::mutex mutex_;
  std::condition_variable queuedOrStopping_;
  std::condition_variable allWritten_;
  std::vector<std::string> queued_;
  bool writing_ = false;
  bool stopping_ = false;
  std::thread writer_;
};

}  // namespace dogsim
