#include "platform/input/replay_recorder.h"

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/input/input_system.h"
#include "platform/input/replay_file.h"
#include "platform/storage/save_file.h"

namespace dogsim {

std::unique_ptr<ReplayRecorder> ReplayRecorder::start(const std::filesystem::path& file, Engine& engine,
                                                      std::string_view startScene, bool window,
                                                      std::span<const SaveKeyRule> catalogue) {
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (out == nullptr) {
    Log::error("Replay: the recording " + file.string() + " cannot be written; this run is not recorded.");
    return nullptr;
  }
  auto recorder = std::unique_ptr<ReplayRecorder>(new ReplayRecorder(out, engine, catalogue));
  InputSystem& input = engine.module<InputSystem>();
  const Ticks now = engine.clock().utcTicks();
  const ReplayStart start{engine.options().seed,
                          now,
                          engine.clock().localOffsetSeconds(now),
                          std::string(startScene),
                          engine.screenSize(),
                          window,
                          recorder->storedState()};
  recorder->write(ReplayFile::startLine(start));
  input.setDeviceEventsListener([r = recorder.get()](const std::vector<InputEvent>& events) {
    r->frame_.events.insert(r->frame_.events.end(), events.begin(), events.end());
  });
  return recorder;
}

ReplayRecorder::ReplayRecorder(std::FILE* out, Engine& engine, std::span<const SaveKeyRule> catalogue)
    : out_(out), engine_(engine), catalogue_(catalogue), lastScreen_(engine.screenSize()) {}

ReplayRecorder::~ReplayRecorder() {
  engine_.module<InputSystem>().setDeviceEventsListener(nullptr);
  std::fclose(out_);
}

void ReplayRecorder::step(float realDeltaSeconds) {
  frame_ = ReplayFrame{realDeltaSeconds, std::nullopt, {}};
  // The window's renderer changes the size at the end of a frame; the
  // replay sets it before the frame that first sees it.
  if (engine_.screenSize() != lastScreen_) {
    lastScreen_ = engine_.screenSize();
    frame_.screenSize = lastScreen_;
  }
  engine_.step(realDeltaSeconds);
  write(ReplayFile::frameLine(frame_));
  // A crash then loses no frame that ran.
  std::fflush(out_);
}

void ReplayRecorder::finish() {
  write(ReplayFile::endLine(storedState()));
  std::fflush(out_);
}

void ReplayRecorder::write(const std::string& line) {
  if (writeFailed_) return;
  if (line.empty() || std::fputs(line.c_str(), out_) == EOF) {
    writeFailed_ = true;
    Log::error("Replay: a line of the recording could not be written; the recording ends here.");
  }
}

KeyValueStore::Values ReplayRecorder::storedState() const {
  return SaveFile::catalogued(engine_.store().values(), catalogue_);
}

}  // namespace dogsim
