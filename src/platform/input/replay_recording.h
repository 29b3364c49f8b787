#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/clock.h"
#include "platform/engine/vector2.h"
#include "platform/input/input_event.h"
#include "platform/storage/key_value_store.h"

namespace dogsim {

/// Everything a run starts from that decides what it does.
struct ReplayStart {
  std::uint32_t seed = 1;
  Ticks startTicks = 0;
  std::int64_t localOffsetSeconds = 0;
  std::string startScene;
  Vector2 screenSize;
  /// The run had a desktop window: the mouse played the touch controls and
  /// texts were measured with the fonts, which moves what the UI lays out.
  bool window = false;
  /// The stored state the run started with.
  KeyValueStore::Values save;
};

/// One frame: its real step, the screen size when it changed, and what the
/// input devices gave at its start.
struct ReplayFrame {
  float step = 0.0f;
  std::optional<Vector2> screenSize;
  std::vector<InputEvent> events;
};

/// A recorded run: enough to play it again and end in the same state.
struct ReplayRecording {
  ReplayStart start;
  std::vector<ReplayFrame> frames;
  /// The stored state the run ended with; none when the recording was cut
  /// short (the game was killed while it recorded).
  std::optional<KeyValueStore::Values> end;
};

}  // namespace dogsim
