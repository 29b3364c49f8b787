#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace dogsim {

/// Checks the first two packets of an Ogg Vorbis stream, the identification
/// and comment headers, before the decoder reads them. The decoder takes
/// their lengths and counts from the file as they stand, reads past the
/// packet when they lie and allocates on them, so every length and count is
/// checked against the packet here. Packets are put together from the pages
/// exactly as the decoder does, so what passes is what the decoder reads.
/// Channel counts and sample rates outside SoundDecoder's are refused too.
class VorbisHeaderCheck {
 public:
  /// Why the headers are unfit, or empty when they are sound.
  static std::string findProblem(std::span<const std::uint8_t> bytes);
};

}  // namespace dogsim
