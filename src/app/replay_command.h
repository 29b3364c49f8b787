#pragma once

#include <optional>
#include <string>

#include "app/app_options.h"
#include "platform/input/replay_recording.h"

namespace dogsim {

/// What playing a recording back gave.
struct ReplayResult {
  long framesPlayed = 0;
  /// The stored state it ended with (the catalogued keys).
  KeyValueStore::Values end;
  /// Why it could not be played; empty when it was.
  std::string refusal;
};

/// Plays the recording headless from its start: its seed, clock, local
/// offset, screen size and stored state (in memory; no data folder is
/// touched), each frame's step and inputs, at most `frames` frames.
ReplayResult playReplay(const ReplayRecording& recording, std::optional<long> frames = std::nullopt);

/// The first difference between two stored states, or empty when they are
/// the same.
std::string firstDifference(const KeyValueStore::Values& recorded, const KeyValueStore::Values& replayed);

/// --replay: reads and checks the file, plays it and compares the end with
/// the recorded one. Returns the exit code: 0 the same (or no end to
/// compare), 1 a different end, 2 a file that is refused.
int runReplay(const AppOptions& options);

}  // namespace dogsim
