#pragma once

#include <string_view>

namespace dogsim {

/// Plays the interface sound registered under `path` through the sound
/// player; a missing clip or sound player means silence.
void PlayInterfaceSound(std::string_view path);

/// Starts the music registered under `path`; a missing clip or sound player
/// leaves whatever plays.
void PlayScreenMusic(std::string_view path);

}  // namespace dogsim
