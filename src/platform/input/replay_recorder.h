#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/input/replay_recording.h"
#include "platform/storage/save_key_rule.h"

namespace dogsim {

class Engine;

/// Records a run into a replay file as it goes: the start when made, a
/// line for every frame it steps, the stored state when finished. The
/// engine's clock must follow its frames (a manual clock), so that the
/// clock of a replay, moved by the same steps, reads the same.
class ReplayRecorder {
 public:
  /// Opens `file` and writes the start; `window` says the run has a
  /// desktop window (ReplayStart::window); null, with a log line, when the
  /// file cannot be written. Keys the catalogue lacks are left out of the
  /// stored states, as a save export leaves them out.
  static std::unique_ptr<ReplayRecorder> start(const std::filesystem::path& file, Engine& engine,
                                               std::string_view startScene, bool window,
                                               std::span<const SaveKeyRule> catalogue);
  ~ReplayRecorder();
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  /// Steps the engine one frame and records the frame.
  void step(float realDeltaSeconds);
  /// Writes the stored state the run ends with; call after the engine quit.
  void finish();

 private:
  ReplayRecorder(std::FILE* out, Engine& engine, std::span<const SaveKeyRule> catalogue);
  void write(const std::string& line);
  KeyValueStore::Values storedState() const;

  std::FILE* out_;
  Engine& engine_;
  std::span<const SaveKeyRule> catalogue_;
  ReplayFrame frame_;
  Vector2 lastScreen_;
  bool writeFailed_ = false;
};

}  // namespace dogsim
