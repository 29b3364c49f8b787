#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "platform/input/replay_recording.h"
#include "platform/storage/save_key_rule.h"

namespace dogsim {

/// What reading a replay file gave: the recording, or why it was refused.
struct ReplayReading {
  ReplayRecording recording;
  std::string refusal;

  bool accepted() const { return refusal.empty(); }
};

/// The replay file: JSON lines, written as the run goes so a killed game
/// still leaves its frames. The first line holds the start (seed, clock,
/// local offset, start scene, screen size and the stored state as a save
/// file), then one line per frame, and a last line with the stored state
/// at the end. The file comes from outside (a player's fault report), so
/// every field is checked; the stored states are checked against the
/// game's catalogue of keys as a save file is.
class ReplayFile {
 public:
  static constexpr std::string_view kFormat = "dogsim-replay";
  static constexpr int kVersion = 1;
  /// An hour of play with a busy mouse stays well below this.
  static constexpr std::size_t kMaxBytes = std::size_t{64} * 1024 * 1024;
  static constexpr std::size_t kMaxEventsPerFrame = 4096;
  static constexpr float kMaxScreenSide = 16384.0f;

  /// Each line ends with a newline. Texts of the stored states must be
  /// UTF-8; the save file says so when they are not (empty line).
  static std::string startLine(const ReplayStart& start);
  static std::string frameLine(const ReplayFrame& frame);
  static std::string endLine(const KeyValueStore::Values& save);
  static ReplayReading read(std::string_view text, std::span<const SaveKeyRule> catalogue);
};

}  // namespace dogsim
