#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/services/analytics_client.h"

namespace dogsim {

/// The desktop analytics client: every event becomes one JSON object on its
/// own line of a file (kind, fields, UTC time). The file is opened once, at
/// initialisation, and appended to; initialisation fails when it cannot be
/// opened. A last line left without its end (a run killed in the middle of
/// a write) is ended first, so the next event stays readable. A failed
/// write is logged once, and later events are dropped.
class JsonLinesAnalyticsClient final : public AnalyticsClient {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  /// Writes to `kFileName` in `dataFolder`; an empty folder cannot be written.
  explicit JsonLinesAnalyticsClient(const std::filesystem::path& dataFolder);

  void setAdvertisingIdTracking(bool enabled) override { advertisingIdTracking_ = enabled; }
  void initialize() override;

  /// The object written for one event at the given UTC time text.
  static std::string eventLine(const AnalyticsEvent& event, const std::string& utcTime);

 protected:
  void send(const AnalyticsEvent& event) override;

 private:
  bool open();

  std::filesystem::path path_;
  std::ofstream out_;
  bool advertisingIdTracking_ = true;
  bool writeFailed_ = false;
};

}  // namespace dogsim
