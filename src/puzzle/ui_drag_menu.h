#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace dogsim {

class AudioClip;
class AudioSource;
class GameObject;
class Image;
class MobileAdsManager;
class RectTransform;
class Slider;
struct Sprite;

/// The picture puzzle's menu: the player picks a picture to play and sets
/// the music and sound volumes in a settings panel.
class UIDragMenu : public Behaviour {
 public:
  // Set by the scene.
  Ref<GameObject> SettingPanel;
  Ref<Slider> MusicSlider;
  Ref<Slider> SoundSlider;
  Ref<AudioSource> MusicAudio;
  Ref<AudioSource> SoundAudio;
  std::shared_ptr<AudioClip> ClickClip;
  /// Where a native ad goes while the settings panel shows.
  Ref<RectTransform> SettingsNativeAdPlacementTarget;
  /// [0] sound on, [1] muted.
  Ref<Image> MusicButton;
  std::vector<std::shared_ptr<Sprite>> MusicSprites;
  Ref<Image> SoundButton;
  std::vector<std::shared_ptr<Sprite>> SoundSprites;

  /// A volume at or below this shows the muted picture.
  static constexpr float kMutedVolume = 0.01f;

  void Start() override;

  /// Puts the volume on its slider and applies it.
  void SetMusicValue(float value);
  void SetSoundValue(float value);
  /// Slider handlers: apply the volume.
  void OnMusicValueChanged(float value);
  void OnSoundValueChanged(float value);
  void ShowSettingPanel(bool isShow);
  /// Back to map selection.
  void ExitGame();
  /// Remembers the picture and starts the puzzle with it.
  void EnterGame(std::string_view TextureName);

 private:
  void PlayClick();
  void ShowNativeAd(MobileAdsManager& ads);
};

}  // namespace dogsim
