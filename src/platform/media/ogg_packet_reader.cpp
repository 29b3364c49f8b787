#include "platform/media/ogg_packet_reader.h"

#include <cstring>

namespace dogsim {
namespace {

constexpr std::size_t kPageHeaderBytes = 27;
constexpr std::uint8_t kLacingEndsPacket = 255;

}  // namespace

std::optional<OggPacketReader::Page> OggPacketReader::readPage(std::size_t at) const {
  if (at > bytes_.size() || bytes_.size() - at < kPageHeaderBytes ||
      std::memcmp(bytes_.data() + at, "OggS", 4) != 0 || bytes_[at + 4] != 0) {
    return std::nullopt;
  }
  const std::size_t segments = bytes_[at + 26];
  if (segments == 0 || bytes_.size() - at - kPageHeaderBytes < segments) return std::nullopt;
  Page page;
  page.flags = bytes_[at + 5];
  page.lacing = bytes_.subspan(at + kPageHeaderBytes, segments);
  page.bodyStart = at + kPageHeaderBytes + segments;
  std::size_t body = 0;
  for (std::uint8_t lace : page.lacing) body += lace;
  if (bytes_.size() - page.bodyStart < body) return std::nullopt;
  page.end = page.bodyStart + body;
  return page;
}

bool OggPacketReader::toNextPage(bool continuing) {
  std::optional<Page> next = readPage(page_ ? page_->end : 0);
  if (!next || ((next->flags & kContinuedPage) != 0) != continuing) return false;
  page_ = next;
  segment_ = 0;
  segmentStart_ = next->bodyStart;
  return true;
}

std::optional<OggPacketReader::Page> OggPacketReader::nextPage() {
  if ((!page_ || segment_ == page_->lacing.size()) && !toNextPage(false)) return std::nullopt;
  return page_;
}

std::optional<std::vector<std::uint8_t>> OggPacketReader::nextPacket() {
  if (!nextPage()) return std::nullopt;
  std::vector<std::uint8_t> packet;
  for (;;) {
    while (segment_ < page_->lacing.size()) {
      const std::uint8_t lace = page_->lacing[segment_++];
      const auto start = bytes_.begin() + static_cast<std::ptrdiff_t>(segmentStart_);
      packet.insert(packet.end(), start, start + lace);
      segmentStart_ += lace;
      if (lace < kLacingEndsPacket) return packet;
    }
    if (!toNextPage(true)) return std::nullopt;
  }
}

}  // namespace dogsim
