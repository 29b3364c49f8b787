#include "platform/media/vorbis_header_check.h"

#include <cstring>
#include <optional>
#include <vector>

#include "platform/media/sound_decoder.h"

namespace dogsim {
namespace {

constexpr std::size_t kPageHeaderBytes = 27;
constexpr std::uint8_t kPageContinued = 1;
constexpr std::uint8_t kPageFirst = 2;
constexpr std::uint8_t kPageLast = 4;
constexpr std::uint8_t kLacingEndsPacket = 255;
constexpr std::size_t kIdentificationBytes = 30;
constexpr std::uint8_t kIdentificationType = 1;
constexpr std::uint8_t kCommentType = 3;

struct OggPage {
  std::uint8_t flags = 0;
  std::span<const std::uint8_t> lacing;
  std::size_t bodyStart = 0;
  std::size_t end = 0;
};

/// A whole page at `at`: capture pattern, version 0, at least one segment,
/// and all of its body inside the file.
std::optional<OggPage> readPage(std::span<const std::uint8_t> bytes, std::size_t at) {
  if (at > bytes.size() || bytes.size() - at < kPageHeaderBytes ||
      std::memcmp(bytes.data() + at, "OggS", 4) != 0 || bytes[at + 4] != 0) {
    return std::nullopt;
  }
  const std::size_t segments = bytes[at + 26];
  if (segments == 0 || bytes.size() - at - kPageHeaderBytes < segments) return std::nullopt;
  OggPage page;
  page.flags = bytes[at + 5];
  page.lacing = bytes.subspan(at + kPageHeaderBytes, segments);
  page.bodyStart = at + kPageHeaderBytes + segments;
  std::size_t body = 0;
  for (std::uint8_t lace : page.lacing) body += lace;
  if (bytes.size() - page.bodyStart < body) return std::nullopt;
  page.end = page.bodyStart + body;
  return page;
}

/// The packet that starts with the first segment of the page at `at`,
/// followed onto continuation pages that come straight after it.
std::optional<std::vector<std::uint8_t>> readPacket(std::span<const std::uint8_t> bytes, std::size_t at) {
  std::vector<std::uint8_t> packet;
  for (bool continuing = false;; continuing = true) {
    const std::optional<OggPage> page = readPage(bytes, at);
    if (!page || (continuing && (page->flags & kPageContinued) == 0)) return std::nullopt;
    std::size_t segment = page->bodyStart;
    for (std::uint8_t lace : page->lacing) {
      packet.insert(packet.end(), bytes.begin() + static_cast<std::ptrdiff_t>(segment),
                    bytes.begin() + static_cast<std::ptrdiff_t>(segment + lace));
      segment += lace;
      if (lace < kLacingEndsPacket) return packet;
    }
    at = page->end;
  }
}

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

 private:
  std::span<const std::uint8_t> rest_;
};

std::string identificationProblem(std::span<const std::uint8_t> bytes) {
  const std::optional<OggPage> page = readPage(bytes, 0);
  if (!page) return "the first page is broken or cut short";
  if ((page->flags & (kPageFirst | kPageLast | kPageContinued)) != kPageFirst || page->lacing.size() != 1 ||
      page->lacing[0] != kIdentificationBytes) {
    return "the first page does not hold the identification header alone";
  }
  PacketCursor cursor(bytes.subspan(page->bodyStart, kIdentificationBytes));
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
  if (std::string problem = identificationProblem(bytes); !problem.empty()) return problem;
  const std::size_t commentPage = kPageHeaderBytes + 1 + kIdentificationBytes;
  const std::optional<std::vector<std::uint8_t>> comment = readPacket(bytes, commentPage);
  if (!comment) return "the comment header is broken or cut short";
  return commentProblem(*comment);
}

}  // namespace dogsim
