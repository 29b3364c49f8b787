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

std::string JsonLinesAnalyticsClient::eventLine(const AnalyticsEvent& event, const std::string& utcTime) {
  nlohmann::json j = fieldsOf(event);
  j["kind"] = event.kindName();
  j["time"] = utcTime;
  // Ids come from game text; replace bad UTF-8 rather than fail the line.
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void JsonLinesAnalyticsClient::initialize() { reportInitialized(out_.is_open() || open()); }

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
  return true;
}

void JsonLinesAnalyticsClient::send(const AnalyticsEvent& event) {
  if (!out_.is_open() || writeFailed_) return;
  out_ << eventLine(event, utcTimeText(Clock::utcNow())) << '\n';
  out_.flush();
  if (!out_) {
    writeFailed_ = true;
    Log::error("Analytics: writing " + path_.string() + " failed; later events are dropped");
  }
}

}  // namespace dogsim
