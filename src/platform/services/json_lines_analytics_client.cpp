#include "platform/services/json_lines_analytics_client.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "platform/engine/clock.h"
#include "platform/engine/log.h"

namespace dogsim {
namespace {

std::string utcTimeText(Ticks ticks) {
  DateTime t = dateTimeFromTicks(ticks);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  return text;
}

nlohmann::json fieldsOf(const AnalyticsEvent& event) {
  nlohmann::json j;
  switch (event.kind) {
    case AnalyticsEvent::Kind::Design:
      j["id"] = event.eventId;
      if (event.value) j["value"] = *event.value;
      break;
    case AnalyticsEvent::Kind::Progression:
      j["status"] = progressionStatusName(event.status);
      j["parts"] = event.progression;
      j["score"] = event.score;
      break;
    case AnalyticsEvent::Kind::Resource:
      j["flow"] = resourceFlowName(event.flow);
      j["currency"] = event.currency;
      j["amount"] = event.amount;
      j["itemType"] = event.itemType;
      j["itemId"] = event.itemId;
      break;
    case AnalyticsEvent::Kind::Ad:
      j["action"] = adActionName(event.action);
      j["adType"] = adEventTypeName(event.adType);
      j["network"] = event.network;
      j["placement"] = event.placement;
      break;
  }
  return j;
}

// True when the file ends in a line without its end, as a run killed in the
// middle of a write leaves it.
bool endsInTornLine(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in.is_open() || in.tellg() <= 0) return false;
  in.seekg(-1, std::ios::end);
  return in.get() != '\n';
}

}  // namespace

JsonLinesAnalyticsClient::JsonLinesAnalyticsClient(const std::filesystem::path& dataFolder)
    : path_(dataFolder.empty() ? std::filesystem::path() : dataFolder / kFileName) {}

JsonLinesAnalyticsClient::~JsonLinesAnalyticsClient() {
  if (!writer_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  queuedOrStopping_.notify_one();
  writer_.join();
}

std::string JsonLinesAnalyticsClient::eventLine(const AnalyticsEvent& event, const std::string& utcTime) {
  nlohmann::json j = fieldsOf(event);
  j["kind"] = event.kindName();
  j["time"] = utcTime;
  // Ids come from game text; replace bad UTF-8 rather than fail the line.
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void JsonLinesAnalyticsClient::initialize() { reportInitialized(writer_.joinable() || open()); }

void JsonLinesAnalyticsClient::frameBegin() {
  reportWriteFailure();
  AnalyticsClient::frameBegin();
}

bool JsonLinesAnalyticsClient::open() {
  if (path_.empty()) {
    Log::error("Analytics: no data folder, events are not written");
    return false;
  }
  std::error_code ec;
  std::filesystem::create_directories(path_.parent_path(), ec);
  const bool torn = endsInTornLine(path_);
  out_.open(path_, std::ios::out | std::ios::app);
  if (!out_.is_open()) {
    Log::error("Analytics: cannot open " + path_.string() + " for writing");
    return false;
  }
  if (torn) {
    Log::warning("Analytics: the last line of " + path_.string() + " was cut off; new events start below it");
    out_ << '\n';
  }
  writer_ = std::thread([this] { writeQueued(); });
  return true;
}

void JsonLinesAnalyticsClient::send(const AnalyticsEvent& event) {
  reportWriteFailure();
  if (!writer_.joinable() || writeFailed_) return;
  std::string line = eventLine(event, utcTimeText(Clock::utcNow()));
  {
    std::lock_guard lock(mutex_);
    queued_.push_back(std::move(line));
  }
  queuedOrStopping_.notify_one();
}

void JsonLinesAnalyticsClient::writeQueued() {
  std::vector<std::string> batch;
  std::unique_lock lock(mutex_);
  for (;;) {
    queuedOrStopping_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
    if (queued_.empty()) return;  // stopping, and everything is written
    batch.swap(queued_);
    writing_ = true;
    lock.unlock();
    writeLines(batch);
    batch.clear();
    lock.lock();
    writing_ = false;
    allWritten_.notify_all();
  }
}

void JsonLinesAnalyticsClient::writeLines(const std::vector<std::string>& lines) {
  if (writeFailed_) return;
  for (const std::string& line : lines) out_ << line << '\n';
  out_.flush();
  if (!out_) writeFailed_ = true;
}

void JsonLinesAnalyticsClient::waitUntilWritten() {
  {
    std::unique_lock lock(mutex_);
    allWritten_.wait(lock, [this] { return queued_.empty() && !writing_; });
  }
  reportWriteFailure();
}

void JsonLinesAnalyticsClient::reportWriteFailure() {
  if (!writeFailed_ || failureLogged_) return;
  failureLogged_ = true;
  Log::error("Analytics: writing " + path_.string() + " failed; later events are dropped");
}

}  // namespace dogsim
