/*
 * Writes a quest's progress as bytes and reads it back against the quest's own definition. Writing
 * first makes sure that all lengths and counts fit, then puts out header, nodes and counters in
 * the quest's order. Reading takes the same three parts in the same order into a separate
 * QuestProgress, and the quest is asked to restore it only when no part found a fault. Faults
 * travel as text, and an empty text means success.
 */
#include "platform/quest/quest_serializer.h"

#include <limits>
#include <optional>
#include <string_view>

#include "platform/engine/log.h"
#include "platform/quest/quest.h"

namespace dogsim {
namespace {

// Lengths and counts are stored in 16 bits, so 65535 is the largest that fits.
constexpr std::size_t kMaxLength = std::numeric_limits<std::uint16_t>::max();

// Appends numbers low byte first by shifting, so the bytes do not depend on the machine's own byte
// order.
class ByteWriter {
 public:
  void u8(std::uint8_t value) { bytes_.push_back(value); }
  void u16(std::uint16_t value) {
    // 0x1234 becomes the bytes 34 12.
    u8(static_cast<std::uint8_t>(value & 0xFF));
    u8(static_cast<std::uint8_t>(value >> 8));
  }
  void i32(std::int32_t value) {
    // Unsigned bits make the shifts well defined for negative values: -2 becomes FE FF FF FF.
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) u8(static_cast<std::uint8_t>((bits >> shift) & 0xFF));
  }
  void text(std::string_view value) {
    // The cast would cut a length of 65536 to 0 while the text is still appended in full, so
    // fitsFormat must have passed before.
    u16(static_cast<std::uint16_t>(value.size()));
    bytes_.insert(bytes_.end(), value.begin(), value.end());
  }
  // Moves the buffer out, so this is the last call on a writer.
  std::vector<std::uint8_t> take() { return std::move(bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
};

/// Reads from the front; any read past the end fails and keeps failing.
class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::optional<std::uint8_t> u8() {
    if (!has(1)) return std::nullopt;
    return bytes_[at_++];
  }
  std::optional<std::uint16_t> u16() {
    if (!has(2)) return std::nullopt;
    // The bytes 34 12 give 0x1234 again.
    const auto value = static_cast<std::uint16_t>(bytes_[at_] | (bytes_[at_ + 1] << 8));
    at_ += 2;
    return value;
  }
  std::optional<std::int32_t> i32() {
    if (!has(4)) return std::nullopt;
    std::uint32_t bits = 0;
    // Runs from the last byte to the first, because the highest byte comes last: FE FF FF FF gives
    // 0xFFFFFFFE, which is -2.
    for (int i = 3; i >= 0; --i) bits = (bits << 8) | bytes_[at_ + static_cast<std::size_t>(i)];
    at_ += 4;
    return static_cast<std::int32_t>(bits);
  }
  std::optional<std::string_view> text() {
    const std::optional<std::uint16_t> length = u16();
    if (!length || !has(*length)) return std::nullopt;
    // The view points into the input without a copy, so it must not outlive those bytes.
    const std::string_view value(reinterpret_cast<const char*>(bytes_.data() + at_), *length);
    at_ += *length;
    return value;
  }
  std::size_t remaining() const { return bytes_.size() - at_; }

 private:
  // Compares with what is left instead of adding to the position, so a large count cannot
  // overflow; the position never passes the end.
  bool has(std::size_t count) const { return count <= remaining(); }

  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

// Each reads its part of the bytes against the quest's definition into
// `progress` and returns the reason for refusing them, or empty.

std::string readHeader(ByteReader& in, const Quest& quest, QuestProgress& progress) {
  const std::optional<std::uint8_t> version = in.u8();
  if (!version) return "no version byte";
  // Checked before anything else is read, since the version determines how the rest is laid out.
  if (*version != QuestSerializer::kVersion) return "version " + std::to_string(*version) + " is unknown";
  const std::optional<std::uint8_t> state = in.u8();
  // The range is checked before the cast, so only declared states get through: 5 is accepted and 6
  // is not.
  if (!state || *state >= kQuestStateCount) return "no valid quest state";
  progress.state = static_cast<QuestState>(*state);
  const std::optional<std::string_view> id = in.text();
  if (!id) return "the quest id is cut short";
  if (*id != quest.id()) return "the bytes are of another quest";
  return {};
}

std::string readNodes(ByteReader& in, const Quest& quest, QuestProgress& progress) {
  const std::optional<std::uint16_t> count = in.u16();
  if (!count || *count != quest.nodes().size()) return "the node count does not match the quest";
  for (const QuestNode& node : quest.nodes()) {
    const std::optional<std::string_view> id = in.text();
    // Ids are compared position by position, so the same nodes in another order are refused as
    // well.
    if (!id || *id != node.id()) return "node " + node.id() + " is missing";
    const std::optional<std::uint8_t> state = in.u8();
    if (!state || *state >= kQuestNodeStateCount) return "node " + node.id() + " has no valid state";
    progress.nodeStates.push_back(static_cast<QuestNodeState>(*state));
  }
  return {};
}

std::string readCounters(ByteReader& in, const Quest& quest, QuestProgress& progress) {
  const std::optional<std::uint16_t> count = in.u16();
  if (!count || *count != quest.counters().size()) return "the counter count does not match the quest";
  for (const QuestCounter& counter : quest.counters()) {
    const std::optional<std::string_view> name = in.text();
    if (!name || *name != counter.name()) return "counter " + counter.name() + " is missing";
    const std::optional<std::int32_t> value = in.i32();
    if (!value) return "counter " + counter.name() + " has no value";
    // Any 32-bit value is taken here; progressFault judges the progress once it is complete.
    progress.counterValues.push_back(*value);
  }
  return {};
}

std::string readProgress(ByteReader& in, const Quest& quest, QuestProgress& progress) {
  // The order is that of the bytes. Reading stops at the first fault, because the following part
  // would start at the wrong position.
  for (auto* part : {readHeader, readNodes, readCounters}) {
    if (std::string fault = part(in, quest, progress); !fault.empty()) return fault;
  }
  if (in.remaining() != 0) return std::to_string(in.remaining()) + " bytes are left over";
  return quest.progressFault(progress);
}

// Guards the casts to 16 bits in serialize, which would otherwise shorten sizes silently.
bool fitsFormat(const Quest& quest) {
  if (quest.id().size() > kMaxLength || quest.nodes().size() > kMaxLength ||
      quest.counters().size() > kMaxLength) {
    return false;
  }
  for (const QuestNode& node : quest.nodes()) {
    if (node.id().size() > kMaxLength) return false;
  }
  for (const QuestCounter& counter : quest.counters()) {
    if (counter.name().size() > kMaxLength) return false;
  }
  return true;
}

}  // namespace

std::vector<std::uint8_t> QuestSerializer::serialize(const Quest& quest) {
  if (!fitsFormat(quest)) {
    // Only the first 64 characters are logged, as the id itself may be the text that is too long.
    Log::error("QuestSerializer: quest " + quest.id().substr(0, 64) + " has ids or lists too long to save");
    // Empty cannot be confused with saved progress, which has at least the version byte.
    return {};
  }
  ByteWriter out;
  out.u8(kVersion);
  out.u8(static_cast<std::uint8_t>(quest.state()));
  out.text(quest.id());
  out.u16(static_cast<std::uint16_t>(quest.nodes().size()));
  for (const QuestNode& node : quest.nodes()) {
    out.text(node.id());
    out.u8(static_cast<std::uint8_t>(node.state()));
  }
  out.u16(static_cast<std::uint16_t>(quest.counters().size()));
  for (const QuestCounter& counter : quest.counters()) {
    out.text(counter.name());
    out.i32(counter.currentValue());
  }
  return out.take();
}

bool QuestSerializer::deserialize(std::span<const std::uint8_t> bytes, Quest& quest, std::string* error) {
  ByteReader in(bytes);
  QuestProgress progress;
  std::string fault = readProgress(in, quest, progress);
  // `error` is left untouched on this path, even if the restore returns false, so callers should
  // go by the result.
  if (fault.empty()) return quest.restoreProgress(progress);
  Log::warning("QuestSerializer: refused " + std::to_string(bytes.size()) + " bytes for quest " + quest.id() +
               ": " + fault);
  // Moved only after the log line has used the text.
  if (error != nullptr) *error = std::move(fault);
  return false;
}

}  // namespace dogsim
