#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace dogsim {

/// Puts the packets of an Ogg stream together from its pages, one after the
/// other from the start of the file, the way the Vorbis decoder reads them:
/// each page follows the last one directly, a packet ends with a lacing value
/// under 255, and a packet that runs on to the next page needs that page's
/// continuation flag. Anything else (a cut-short page, a missing flag, a
/// page without segments) ends the reading.
class OggPacketReader {
 public:
  static constexpr std::uint8_t kContinuedPage = 1;
  static constexpr std::uint8_t kFirstPage = 2;
  static constexpr std::uint8_t kLastPage = 4;

  struct Page {
    std::uint8_t flags = 0;
    std::span<const std::uint8_t> lacing;
    std::size_t bodyStart = 0;
    std::size_t end = 0;
  };

  explicit OggPacketReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  /// The page that holds the next packet's first segment; empty when there
  /// is none or it is broken.
  std::optional<Page> nextPage();
  /// The next packet whole; empty when the stream is broken or ends first.
  std::optional<std::vector<std::uint8_t>> nextPacket();

 private:
  std::optional<Page> readPage(std::size_t at) const;
  bool toNextPage(bool continuing);

  std::span<const std::uint8_t> bytes_;
  std::optional<Page> page_;
  std::size_t segment_ = 0;
  std::size_t segmentStart_ = 0;
};

}  // namespace dogsim
