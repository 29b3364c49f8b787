// A replay file comes from outside (a player's fault report). Whatever it
// holds, reading it must neither crash nor hang; an accepted recording has
// only steps, screen sizes and inputs the engine can take, and writing it
// again gives a file that reads back as the same recording.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/saved_key_catalogue.h"
#include "fuzz_check.h"
#include "platform/engine/log.h"
#include "platform/input/replay_file.h"

using dogsim::InputEvent;
using dogsim::ReplayFile;
using dogsim::ReplayFrame;
using dogsim::ReplayRecording;
using dogsim::fuzz::require;

namespace {

bool sameEvent(const InputEvent& a, const InputEvent& b) {
  return a.type == b.type && a.source == b.source && a.code == b.code && a.value == b.value;
}

bool sameFrame(const ReplayFrame& a, const ReplayFrame& b) {
  if (a.step != b.step || a.screenSize != b.screenSize || a.events.size() != b.events.size()) return false;
  for (std::size_t i = 0; i < a.events.size(); ++i) {
    if (!sameEvent(a.events[i], b.events[i])) return false;
  }
  return true;
}

bool sameRecording(const ReplayRecording& a, const ReplayRecording& b) {
  const dogsim::ReplayStart& s = a.start;
  const dogsim::ReplayStart& t = b.start;
  if (s.seed != t.seed || s.startTicks != t.startTicks || s.localOffsetSeconds != t.localOffsetSeconds ||
      s.startScene != t.startScene || s.screenSize != t.screenSize || s.window != t.window ||
      s.save != t.save || a.end != b.end || a.frames.size() != b.frames.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.frames.size(); ++i) {
    if (!sameFrame(a.frames[i], b.frames[i])) return false;
  }
  return true;
}

void checkFrame(const ReplayFrame& frame) {
  require(frame.step > 0.0f && frame.step <= 1.0f, "a frame's step lies in (0, 1]");
  require(frame.events.size() <= ReplayFile::kMaxEventsPerFrame, "a frame holds a bounded number of inputs");
  for (const InputEvent& event : frame.events) {
    require(std::isfinite(event.value.x) && std::isfinite(event.value.y), "inputs hold finite numbers");
    require(event.type <= dogsim::InputEventType::TouchCanceled, "inputs are of a known kind");
  }
}

std::string written(const ReplayRecording& recording) {
  std::string text = ReplayFile::startLine(recording.start);
  for (const ReplayFrame& frame : recording.frames) text += ReplayFile::frameLine(frame);
  if (recording.end) text += ReplayFile::endLine(*recording.end);
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  dogsim::Log::setEcho(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto catalogue = dogsim::SavedKeyCatalogue::rules();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const dogsim::ReplayReading reading = ReplayFile::read(text, catalogue);
  if (!reading.accepted()) return 0;
  const ReplayRecording& recording = reading.recording;
  require(!recording.start.startScene.empty(), "a recording names its start scene");
  for (const ReplayFrame& frame : recording.frames) checkFrame(frame);
  const dogsim::ReplayReading reread = ReplayFile::read(written(recording), catalogue);
  require(reread.accepted() && sameRecording(reread.recording, recording),
          "a written recording reads back the same");
  return 0;
}
