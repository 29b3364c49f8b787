#pragma once

#include <memory>
#include <string_view>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace dogsim {

class AudioClip;
class AudioMixer;
class AudioMixerGroup;
class AudioSource;

/// The one sound player of the run: music, interface and effect sounds,
/// button clicks, and the named coin and level-up sounds. The first one
/// created keeps its object across scene loads; later ones remove themselves.
class AudioManager : public Behaviour {
 public:
  static Ref<AudioManager> main;

  Ref<AudioSource> backgroundSource;
  Ref<AudioSource> uiSource;
  Ref<AudioSource> buttonSource;
  std::shared_ptr<AudioMixer> mixer;
  /// The effects group other sounds of the game send into.
  std::shared_ptr<AudioMixerGroup> soundGroup;
  std::shared_ptr<AudioClip> levelUpClip;
  std::shared_ptr<AudioClip> coinsClip;

  void Awake() override;
  void OnDestroy() override;

  /// Plays the music from its start.
  void PlayBackGroundMusic(std::shared_ptr<AudioClip> clip);
  /// Makes the clip the interface source's own and plays it.
  void PlaySound(std::shared_ptr<AudioClip> clip);
  /// "Gold" and "LevelUp" play once over whatever plays; other names only warn.
  void PlaySound(std::string_view clipName);
  void PlayButtonSound();
  void SetMusicMute(bool mute);
};

}  // namespace dogsim
