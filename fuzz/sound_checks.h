#pragma once

#include <optional>

#include "platform/media/sound_data.h"

namespace dogsim::fuzz {

/// What every decoded sound promises: a usable rate and channel count, whole
/// frames, no longer than allowed, and every sample a number in -1..1.
void checkDecodedSound(const std::optional<SoundData>& sound);

}  // namespace dogsim::fuzz
