#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/engine/log.h"
#include "platform/media/sound_decoder.h"
#include "sound_checks.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  dogsim::Log::setEcho(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  dogsim::fuzz::checkDecodedSound(dogsim::SoundDecoder::decodeWav(std::span(data, size)));
  return 0;
}
