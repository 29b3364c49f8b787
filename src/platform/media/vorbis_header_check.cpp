#include "platform/media/vorbis_header_check.h"

#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/media/ogg_packet_reader.h"
#include "platform/media/sound_decoder.h"

namespace dogsim {
namespace {

constexpr std::size_t kIdentificationBytes = 30;
constexpr std::uint8_t kIdentificationType = 1;
constexpr std::uint8_t kCommentType = 3;
constexpr std::uint8_t kSetupType = 5;
constexpr std::uint32_t kLengthsInUse = 32;
// A codebook's lookup table holds entries × dimensions floats; one that
// cannot fit the decoder's memory could never decode, and products beyond
// it overflow the decoder's int sizes.
constexpr std::uint64_t kMaxLookupValues = SoundDecoder::kVorbisMemoryBytes / sizeof(float);

/// Reads little-endian fields of a packet; every read is checked against
/// what is left.
class PacketCursor {
 public:
  explicit PacketCursor(std::span<const std::uint8_t> packet) : rest_(packet) {}

  bool startsWith(std::uint8_t type) {
    if (rest_.size() < 7 || rest_[0] != type || std::memcmp(rest_.data() + 1, "vorbis", 6) != 0) return false;
    rest_ = rest_.subspan(7);
    return true;
  }
  std::optional<std::uint32_t> u32() {
    if (rest_.size() < 4) return std::nullopt;
    const std::uint32_t value =
        static_cast<std::uint32_t>(rest_[0]) | (static_cast<std::uint32_t>(rest_[1]) << 8) |
        (static_cast<std::uint32_t>(rest_[2]) << 16) | (static_cast<std::uint32_t>(rest_[3]) << 24);
    rest_ = rest_.subspan(4);
    return value;
  }
  std::optional<std::uint8_t> u8() {
    if (rest_.empty()) return std::nullopt;
    const std::uint8_t value = rest_[0];
    rest_ = rest_.subspan(1);
    return value;
  }
  /// Skips a length-prefixed field; false when the length runs past the packet.
  bool skipField() {
    const std::optional<std::uint32_t> length = u32();
    if (!length || *length > rest_.size()) return false;
    rest_ = rest_.subspan(*length);
    return true;
  }
  std::span<const std::uint8_t> rest() const { return rest_; }

 private:
  std::span<const std::uint8_t> rest_;
};

/// Reads the bit-packed fields of a setup header, lowest bit first, as the
/// decoder does; a read past the packet's end fails the whole reader.
class BitReader {
 public:
  explicit BitReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::uint32_t bits(int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) value |= static_cast<std::uint32_t>(bit()) << i;
    return value;
  }
  bool skip(std::uint64_t count) {
    if (count > remaining()) {
      at_ = bytes_.size() * 8 + 1;
      return false;
    }
    at_ += count;
    return true;
  }
  bool failed() const { return at_ > bytes_.size() * 8; }

 private:
  std::uint64_t remaining() const { return failed() ? 0 : bytes_.size() * 8 - at_; }
  std::uint32_t bit() {
    if (remaining() == 0) {
      at_ = bytes_.size() * 8 + 1;
      return 0;
    }
    const std::uint32_t value = (bytes_[at_ / 8] >> (at_ % 8)) & 1u;
    ++at_;
    return value;
  }

  std::span<const std::uint8_t> bytes_;
  std::uint64_t at_ = 0;
};

/// `base` to the power `exponent`, or `cap` + 1 when that is larger than `cap`.
std::uint64_t powerCapped(std::uint64_t base, std::uint32_t exponent, std::uint64_t cap) {
  std::uint64_t value = 1;
  for (std::uint32_t i = 0; i < exponent; ++i) {
    if (base != 0 && value > cap / base) return cap + 1;
    value *= base;
  }
  return value;
}

/// The number of values of a lookup-1 codebook: the largest r with
/// r^dimensions <= entries. Empty where the decoder's own float sums for it
/// (which may guess r one too high) would pass the range of an int.
std::optional<std::uint64_t> lookup1Values(std::uint32_t entries, std::uint32_t dimensions) {
  if (entries == 0 || dimensions == 0) return std::nullopt;
  auto r = static_cast<std::uint64_t>(std::pow(static_cast<double>(entries), 1.0 / dimensions));
  while (r > 0 && powerCapped(r, dimensions, INT_MAX) > entries) --r;
  while (powerCapped(r + 1, dimensions, INT_MAX) <= entries) ++r;
  if (powerCapped(r + 2, dimensions, INT_MAX) > INT_MAX) return std::nullopt;
  return r;
}

std::string codeLengthsProblem(BitReader& bits, std::uint32_t entries, bool ordered, bool sparse) {
  if (ordered) {
    std::uint32_t entry = 0;
    for (std::uint32_t length = bits.bits(5) + 1; entry < entries && !bits.failed(); ++length) {
      const std::uint32_t run = bits.bits(static_cast<int>(std::bit_width(entries - entry)));
      if (length >= kLengthsInUse || run > entries - entry) return "a codebook has broken code lengths";
      entry += run;
    }
    return {};
  }
  for (std::uint32_t entry = 0; entry < entries && !bits.failed(); ++entry) {
    const bool present = !sparse || bits.bits(1) != 0;
    if (present && bits.bits(5) + 1 == kLengthsInUse) return "a codebook has broken code lengths";
  }
  return {};
}

std::string lookupProblem(BitReader& bits, std::uint32_t entries, std::uint32_t dimensions) {
  const std::uint32_t lookupType = bits.bits(4);
  if (lookupType > 2) return "a codebook has an unknown lookup type";
  if (lookupType == 0) return {};
  bits.skip(64);  // minimum and delta values
  const std::uint32_t valueBits = bits.bits(4) + 1;
  bits.skip(1);  // sequence flag
  if (static_cast<std::uint64_t>(entries) * dimensions > kMaxLookupValues) {
    return "a codebook asks for more memory than a sound may use";
  }
  const std::optional<std::uint64_t> values =
      lookupType == 1 ? lookup1Values(entries, dimensions) : std::uint64_t{entries} * dimensions;
  if (!values || *values == 0) return "a codebook has a broken lookup table";
  bits.skip(*values * valueBits);
  return {};
}

std::string codebookProblem(BitReader& bits) {
  if (bits.bits(24) != 0x564342) return "a codebook has no sync pattern";
  const std::uint32_t dimensions = bits.bits(16);
  const std::uint32_t entries = bits.bits(24);
  const bool ordered = bits.bits(1) != 0;
  const bool sparse = !ordered && bits.bits(1) != 0;
  if (dimensions == 0 && entries != 0) return "a codebook has no dimensions";
  if (std::string problem = codeLengthsProblem(bits, entries, ordered, sparse); !problem.empty()) {
    return problem;
  }
  return lookupProblem(bits, entries, dimensions);
}

/// The codebooks open the setup header; their sizes come from the file and
/// the decoder sizes its tables and loops on them, so each one must be all
/// there and fit. What follows them is bounded by the decoder's memory.
std::string setupProblem(std::span<const std::uint8_t> packet) {
  PacketCursor cursor(packet);
  if (!cursor.startsWith(kSetupType)) return "no setup header";
  BitReader bits(cursor.rest());
  const std::uint32_t codebooks = bits.bits(8) + 1;
  for (std::uint32_t i = 0; i < codebooks && !bits.failed(); ++i) {
    if (std::string problem = codebookProblem(bits); !problem.empty()) return problem;
  }
  if (bits.failed()) return "the setup header is cut short";
  return {};
}

std::string identificationProblem(OggPacketReader& reader) {
  const std::optional<OggPacketReader::Page> page = reader.nextPage();
  if (!page) return "the first page is broken or cut short";
  if ((page->flags & (OggPacketReader::kFirstPage | OggPacketReader::kLastPage)) !=
          OggPacketReader::kFirstPage ||
      page->lacing.size() != 1 || page->lacing[0] != kIdentificationBytes) {
    return "the first page does not hold the identification header alone";
  }
  const std::optional<std::vector<std::uint8_t>> packet = reader.nextPacket();
  PacketCursor cursor(*packet);
  if (!cursor.startsWith(kIdentificationType)) return "no identification header";
  const std::optional<std::uint32_t> version = cursor.u32();
  const std::optional<std::uint8_t> channels = cursor.u8();
  const std::optional<std::uint32_t> sampleRate = cursor.u32();
  if (version != 0u) return "unknown Vorbis version";
  if (channels < 1 || channels > SoundDecoder::kMaxChannels) return "unsupported channel count";
  if (sampleRate < static_cast<std::uint32_t>(SoundDecoder::kMinSampleRate) ||
      sampleRate > static_cast<std::uint32_t>(SoundDecoder::kMaxSampleRate)) {
    return "unsupported sample rate";
  }
  return {};
}

std::string commentProblem(std::span<const std::uint8_t> packet) {
  PacketCursor cursor(packet);
  if (!cursor.startsWith(kCommentType)) return "no comment header";
  if (!cursor.skipField()) return "the vendor text runs past the comment header";
  const std::optional<std::uint32_t> count = cursor.u32();
  if (!count) return "the comment header is cut short";
  // Each comment takes at least its four length bytes, so a lying count
  // runs out of packet within a few steps.
  for (std::uint32_t i = 0; i < *count; ++i) {
    if (!cursor.skipField()) return "a comment runs past the comment header";
  }
  const std::optional<std::uint8_t> framing = cursor.u8();
  if (!framing || (*framing & 1u) == 0) return "the comment header has no framing bit";
  return {};
}

}  // namespace

std::string VorbisHeaderCheck::findProblem(std::span<const std::uint8_t> bytes) {
  OggPacketReader reader(bytes);
  if (std::string problem = identificationProblem(reader); !problem.empty()) return problem;
  const std::optional<std::vector<std::uint8_t>> comment = reader.nextPacket();
  if (!comment) return "the comment header is broken or cut short";
  if (std::string problem = commentProblem(*comment); !problem.empty()) return problem;
  const std::optional<std::vector<std::uint8_t>> setup = reader.nextPacket();
  if (!setup) return "the setup header is broken or cut short";
  return setupProblem(*setup);
}

}  // namespace dogsim
