#include "platform/input/replay_file.h"

#include <cmath>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/engine/log.h"
#include "platform/storage/save_file.h"

namespace dogsim {
namespace {

using nlohmann::json;

// Local offsets on Earth lie within 14 hours of UTC; 18 leaves room.
constexpr std::int64_t kMaxOffsetSeconds = std::int64_t{18} * 3600;
constexpr std::size_t kMaxSceneName = 128;
constexpr auto kLastEventType = static_cast<std::int64_t>(InputEventType::TouchCanceled);

std::optional<std::int64_t> integerIn(const json& value, std::int64_t low, std::int64_t high) {
  if (!value.is_number_integer()) return std::nullopt;
  if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(high)) {
    return std::nullopt;
  }
  const auto n = value.get<std::int64_t>();
  if (n < low || n > high) return std::nullopt;
  return n;
}

std::optional<float> finiteFloat(const json& value) {
  if (!value.is_number()) return std::nullopt;
  const auto n = value.get<double>();
  if (!std::isfinite(n) || std::fabs(n) > static_cast<double>(std::numeric_limits<float>::max())) {
    return std::nullopt;
  }
  return static_cast<float>(n);
}

const json* field(const json& object, const char* name) {
  if (!object.is_object()) return nullptr;
  const auto it = object.find(name);
  return it == object.end() ? nullptr : &*it;
}

json saveDocument(const KeyValueStore::Values& values) {
  const SaveFile::Writing writing = SaveFile::write(values);
  if (!writing.refusal.empty()) return nullptr;
  return json::parse(writing.text, nullptr, false);
}

std::optional<Vector2> screenOf(const json* value) {
  if (value == nullptr || !value->is_array() || value->size() != 2) return std::nullopt;
  const std::optional<float> w = finiteFloat((*value)[0]);
  const std::optional<float> h = finiteFloat((*value)[1]);
  const auto fits = [](std::optional<float> side) {
    return side && *side >= 1.0f && *side <= ReplayFile::kMaxScreenSide;
  };
  if (!fits(w) || !fits(h)) return std::nullopt;
  return Vector2{*w, *h};
}

std::optional<InputEvent> eventOf(const json& value) {
  constexpr std::int64_t kIntLow = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t kIntHigh = std::numeric_limits<std::int32_t>::max();
  if (!value.is_array() || value.size() != 5) return std::nullopt;
  const std::optional<std::int64_t> type = integerIn(value[0], 0, kLastEventType);
  const std::optional<std::int64_t> source = integerIn(value[1], kIntLow, kIntHigh);
  const std::optional<std::int64_t> code = integerIn(value[2], kIntLow, kIntHigh);
  const std::optional<float> x = finiteFloat(value[3]);
  const std::optional<float> y = finiteFloat(value[4]);
  if (!type || !source || !code || !x || !y) return std::nullopt;
  return InputEvent{static_cast<InputEventType>(*type), static_cast<int>(*source), static_cast<int>(*code),
                    Vector2{*x, *y}};
}

// The stored state of a line, read as a save file is.
std::string readSave(const json* document, std::span<const SaveKeyRule> catalogue,
                     KeyValueStore::Values& out) {
  if (document == nullptr) return "it holds no stored state";
  SaveFileReading reading = SaveFile::read(document->dump(), catalogue);
  if (!reading.accepted()) return "its stored state is refused: " + reading.refusal;
  out = std::move(reading.values);
  return "";
}

std::string startProblem(const json& line) {
  const json* format = field(line, "format");
  if (format == nullptr || *format != ReplayFile::kFormat) return "it is not a replay file";
  const json* version = field(line, "version");
  if (version == nullptr || !integerIn(*version, 1, ReplayFile::kVersion)) {
    return "its format version is not one this game reads (" + std::to_string(ReplayFile::kVersion) + ")";
  }
  return "";
}

std::string readStart(const json& line, std::span<const SaveKeyRule> catalogue, ReplayStart& start) {
  if (std::string problem = startProblem(line); !problem.empty()) return problem;
  const json* seed = field(line, "seed");
  const json* ticks = field(line, "startTicks");
  const json* offset = field(line, "localOffsetSeconds");
  const json* scene = field(line, "startScene");
  const std::optional<std::int64_t> seedValue =
      seed != nullptr ? integerIn(*seed, 0, std::numeric_limits<std::uint32_t>::max()) : std::nullopt;
  const std::optional<Ticks> ticksValue = ticks != nullptr && ticks->is_string()
                                              ? parseTicks(ticks->get_ref<const std::string&>())
                                              : std::nullopt;
  const std::optional<std::int64_t> offsetValue =
      offset != nullptr ? integerIn(*offset, -kMaxOffsetSeconds, kMaxOffsetSeconds) : std::nullopt;
  const std::optional<Vector2> screen = screenOf(field(line, "screen"));
  if (!seedValue || !ticksValue || !offsetValue || !screen) {
    return "its start has no valid seed, clock or screen";
  }
  if (scene == nullptr || !scene->is_string() || scene->get_ref<const std::string&>().empty() ||
      scene->get_ref<const std::string&>().size() > kMaxSceneName) {
    return "its start names no scene";
  }
  const json* window = field(line, "window");
  if (window == nullptr || !window->is_boolean()) return "its start does not say whether it ran in a window";
  start = ReplayStart{static_cast<std::uint32_t>(*seedValue),
                      *ticksValue,
                      *offsetValue,
                      scene->get<std::string>(),
                      *screen,
                      window->get<bool>(),
                      {}};
  return readSave(field(line, "save"), catalogue, start.save);
}

std::string readFrame(const json& line, ReplayFrame& frame) {
  const json* step = field(line, "dt");
  const std::optional<float> dt = step != nullptr ? finiteFloat(*step) : std::nullopt;
  // Written as "in range" so that NaN, which fails every comparison, is refused.
  if (!dt || !(*dt > 0.0f && *dt <= 1.0f)) return "has no step between 0 and 1 second";
  frame.step = *dt;
  if (const json* screen = field(line, "screen")) {
    frame.screenSize = screenOf(screen);
    if (!frame.screenSize) return "has a screen size that is not one";
  }
  const json* events = field(line, "events");
  if (events == nullptr || !events->is_array() || events->size() > ReplayFile::kMaxEventsPerFrame) {
    return "has no list of inputs, or too many";
  }
  for (const json& value : *events) {
    std::optional<InputEvent> event = eventOf(value);
    if (!event) return "has an input that is not one";
    frame.events.push_back(*event);
  }
  return "";
}

ReplayReading refused(std::string why) { return ReplayReading{{}, std::move(why)}; }

// The lines of the text; a last line without its newline was cut off by
// the end of the run and is dropped.
std::vector<std::string_view> wholeLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t from = 0;
  for (std::size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', from)) {
    lines.push_back(text.substr(from, at - from));
    from = at + 1;
  }
  if (from < text.size()) Log::warning("Replay: the last line of the file is cut off; it is left out.");
  return lines;
}

// Reads a frame or the end line into the recording; the refusal, if any.
std::string readBody(const json& line, std::span<const SaveKeyRule> catalogue, ReplayRecording& recording) {
  if (const json* end = field(line, "end")) {
    KeyValueStore::Values values;
    std::string problem = readSave(end, catalogue, values);
    recording.end = std::move(values);
    return problem;
  }
  ReplayFrame frame;
  std::string problem = readFrame(line, frame);
  recording.frames.push_back(std::move(frame));
  return problem.empty() ? "" : "frame " + std::to_string(recording.frames.size()) + " " + problem;
}

}  // namespace

std::string ReplayFile::startLine(const ReplayStart& start) {
  json save = saveDocument(start.save);
  if (save.is_discarded() || save.is_null()) return "";
  const json line{{"format", kFormat},
                  {"version", kVersion},
                  {"seed", start.seed},
                  {"startTicks", ticksToText(start.startTicks)},
                  {"localOffsetSeconds", start.localOffsetSeconds},
                  {"startScene", start.startScene},
                  {"screen", {start.screenSize.x, start.screenSize.y}},
                  {"window", start.window},
                  {"save", std::move(save)}};
  return line.dump() + "\n";
}

std::string ReplayFile::frameLine(const ReplayFrame& frame) {
  json events = json::array();
  for (const InputEvent& e : frame.events) {
    events.push_back({static_cast<int>(e.type), e.source, e.code, e.value.x, e.value.y});
  }
  json line{{"dt", frame.step}, {"events", std::move(events)}};
  if (frame.screenSize) line["screen"] = {frame.screenSize->x, frame.screenSize->y};
  return line.dump() + "\n";
}

std::string ReplayFile::endLine(const KeyValueStore::Values& save) {
  json document = saveDocument(save);
  if (document.is_discarded() || document.is_null()) return "";
  return json{{"end", std::move(document)}}.dump() + "\n";
}

ReplayReading ReplayFile::read(std::string_view text, std::span<const SaveKeyRule> catalogue) {
  if (text.size() > kMaxBytes) return refused("it is larger than any replay");
  const std::vector<std::string_view> lines = wholeLines(text);
  if (lines.empty()) return refused("it is empty");
  ReplayReading reading;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (reading.recording.end) return refused("it goes on after its end");
    const json line = json::parse(lines[i], nullptr, false);
    if (line.is_discarded() || !line.is_object()) {
      return refused(i == 0 ? "it is not a replay file" : "line " + std::to_string(i + 1) + " is not JSON");
    }
    std::string problem = i == 0 ? readStart(line, catalogue, reading.recording.start)
                                 : readBody(line, catalogue, reading.recording);
    if (!problem.empty()) return refused(problem);
  }
  return reading;
}

}  // namespace dogsim
