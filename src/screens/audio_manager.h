#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace dogsim {

class AudioClip;
class AudioMixer;
class AudioMixerGroup;
class AudioSource;

/// The short interface sounds, each an AudioClip in Resources at its path.
enum class UiSound : std::uint8_t { Click, Coin, Unlock, Denied, PanelOpen };

/// Where the sound's clip is registered ("Sounds/UI/Click" ...).
std::string_view UiSoundPath(UiSound sound);
/// Where a screen's or map's music is registered: "Sounds/Music/" + name.
std::string MusicPath(std::string_view screenName);
/// The registered music of a screen or map; null (silence) when there is none.
std::shared_ptr<AudioClip> MusicFor(std::string_view screenName);
/// Plays the sound once over whatever the sound player plays; silence when
/// there is no sound player or the clip is not registered.
void PlayUiSound(UiSound sound);

/// The one sound player of the run: music, interface and effect sounds,
/// button clicks, and the named coin and level-up sounds. The first one
/// created keeps its object across scene loads; later ones remove themselves.
/// While it lives, every button press clicks and every coin gain chimes.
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

  /// Plays the music from its start; no clip stops the music.
  void PlayBackGroundMusic(std::shared_ptr<AudioClip> clip);
  /// Makes the clip the interface source's own and plays it.
  void PlaySound(std::shared_ptr<AudioClip> clip);
  /// "Gold" and "LevelUp" play once over whatever plays; other names only warn.
  void PlaySound(std::string_view clipName);
  void PlayButtonSound();
  void SetMusicMute(bool mute);

 private:
  std::uint64_t pressHandle_ = 0;
  std::uint64_t coinFlowHandle_ = 0;
};

}  // namespace dogsim
