#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace dogsim {

/// Checks the three header packets of an Ogg Vorbis stream before the
/// decoder reads them. The decoder takes lengths, counts and table sizes from
/// the file as they stand: it reads past a packet when they lie, loops and
/// allocates on them, and works out sizes in int that can overflow. So the
/// identification header, every length and count of the comment header and
/// every codebook of the setup header are checked against their packet, and
/// codebooks too large for the decoder's memory are refused. Packets are put
/// together from the pages exactly as the decoder does, so what passes is
/// what the decoder reads. Channel counts and sample rates outside
/// SoundDecoder's are refused too.
class VorbisHeaderCheck {
 public:
  /// Why the headers are unfit, or empty when they are sound.
  static std::string findProblem(std::span<const std::uint8_t> bytes);
};

}  // namespace dogsim
