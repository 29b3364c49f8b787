#pragma once

#include <memory>

namespace dogsim {

class AudioClip;

/// The run's sound player: an "AudioManager" object with its music,
/// interface and button sources and the coin and level-up sounds. The first
/// scene that builds one keeps it; later copies remove themselves.
void buildSoundPlayerObject();

/// The music of the map being built (its scene's name), or null when it has none.
std::shared_ptr<AudioClip> outdoorMusic();

}  // namespace dogsim
