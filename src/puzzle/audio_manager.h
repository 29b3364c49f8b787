#pragma once

#include <memory>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace dogsim {

class AudioClip;
class AudioSource;

namespace puzzle {

/// The puzzle scene's own sound player, apart from the game's: a music
/// source and an effects source, set to the puzzle's stored volumes when it
/// is created.
class AudioManager : public Behaviour {
 public:
  float MusicVolume = 1.0f;
  float SFXVolume = 1.0f;
  // Set by the scene.
  Ref<AudioSource> _musicPlaybackSource;  // NOLINT(bugprone-reserved-identifier): the game's own name
  Ref<AudioSource> _sfxPlaybackSource;    // NOLINT(bugprone-reserved-identifier): the game's own name

  void Awake() override;

  /// Plays the clip once on the effects source; a missing clip is skipped.
  void PlaySFXSound(const std::shared_ptr<AudioClip>& clip);
  /// Makes the clip the music and plays it; a missing clip is skipped.
  void PlayMusic(std::shared_ptr<AudioClip> clip);
  /// Off mutes the source, on unmutes it.
  void ToggleSFX(bool on);
  void ToggleMusic(bool on);
};

}  // namespace puzzle
}  // namespace dogsim
