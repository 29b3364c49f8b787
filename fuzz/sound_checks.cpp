#include "sound_checks.h"

#include <algorithm>

#include "fuzz_check.h"
#include "platform/media/sound_decoder.h"

namespace dogsim::fuzz {

void checkDecodedSound(const std::optional<SoundData>& sound) {
  if (!sound) return;
  require(!sound->empty(), "a decoded sound has samples");
  require(sound->channels <= SoundDecoder::kMaxChannels, "channel count within the limit");
  require(
      sound->sampleRate >= SoundDecoder::kMinSampleRate && sound->sampleRate <= SoundDecoder::kMaxSampleRate,
      "sample rate within the limits");
  require(sound->samples.size() % static_cast<std::size_t>(sound->channels) == 0, "whole sample frames");
  require(sound->lengthSeconds() <= SoundDecoder::kMaxSeconds, "no longer than the longest sound");
  require(std::all_of(sound->samples.begin(), sound->samples.end(),
                      [](float s) { return s >= -1.0f && s <= 1.0f; }),
          "every sample a number in -1..1");
}

}  // namespace dogsim::fuzz
