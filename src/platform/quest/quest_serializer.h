#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace dogsim {

class Quest;

/// A running quest's progress as bytes and back, for saving. The bytes, all
/// numbers little-endian:
///
///   u8 version (1) | u8 quest state | u16 length, quest id
///   u16 node count, then per node: u16 length, node id | u8 node state
///   u16 counter count, then per counter: u16 length, counter name | i32 value
///
/// Bytes come back from storage, so reading trusts nothing: every length
/// and count is checked against the bytes that remain and against what the
/// quest defines before anything is kept.
class QuestSerializer {
 public:
  static constexpr std::uint8_t kVersion = 1;

  QuestSerializer() = delete;

  /// The quest's progress; empty (logged) when an id is too long for the format.
  static std::vector<std::uint8_t> serialize(const Quest& quest);
  /// Puts the progress in the bytes back into `quest` (see
  /// Quest::restoreProgress). Bytes of another version or another quest,
  /// with other nodes or counters, states or values out of range, cut
  /// short or with bytes left over are refused with a log line, and the
  /// quest stays as it was; `error`, when given, receives the reason.
  static bool deserialize(std::span<const std::uint8_t> bytes, Quest& quest, std::string* error = nullptr);
};

}  // namespace dogsim
