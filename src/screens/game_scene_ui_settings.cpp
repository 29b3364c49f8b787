#include "core/player_prefs_key.h"
#include "platform/audio/audio_mixer.h"
#include "platform/engine/application.h"
#include "platform/engine/game_object.h"
#include "platform/services/native_overlay_ad.h"
#include "platform/services/url_opener.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "progression/rate_manager.h"
#include "progression/screenshot_manager.h"
#include "screens/audio_manager.h"
#include "screens/game_scene_ui.h"
#include "services/ads/mobile_ads_manager.h"

namespace dogsim {

namespace {

// The controls show what is stored; their change handlers stay quiet so the
// stored volumes are never written over at start.
void ShowStoredVolume(const Ref<Slider>& slider, const Ref<Toggle>& toggle, float stored) {
  if (Slider* bar = slider.get()) bar->setValueWithoutNotify(stored);
  if (Toggle* onOff = toggle.get()) onOff->setIsOnWithoutNotify(stored > 0.0f);
}

void ToggleToSlider(const Ref<Toggle>& toggle, const Ref<Slider>& slider, void (*store)(float)) {
  const float value = toggle && toggle->isOn() ? 1.0f : 0.0f;
  store(value);
  if (Slider* bar = slider.get()) bar->setValue(value);
}

}  // namespace

void GameSceneUI::ApplyStoredVolumes() {
  const float music = PlayerPrefsKey::MusicValue();
  const float sound = PlayerPrefsKey::SoundValue();
  ShowStoredVolume(musicSlider, musicToggle, music);
  ShowStoredVolume(soundSlider, soundToggle, sound);
  SetMixerLevel(musicMixerParameter, music);
  SetMixerLevel(soundMixerParameter, sound);
}

AudioMixer* GameSceneUI::Mixer() const {
  if (mixer) return mixer.get();
  const AudioManager* player = AudioManager::main.get();
  return player != nullptr ? player->mixer.get() : nullptr;
}

void GameSceneUI::SetMixerLevel(const std::string& parameter, float value) {
  if (AudioMixer* target = Mixer()) {
    target->setFloat(parameter, minAttenuation + (maxAttenuation - minAttenuation) * value);
  }
}

void GameSceneUI::PlayMusic() {
  if (AudioManager* player = AudioManager::main.get(); player != nullptr && backgroundClip) {
    player->PlayBackGroundMusic(backgroundClip);
  }
}

void GameSceneUI::OnMusicValueChange(float value) {
  PlayerPrefsKey::MusicValue(value);
  if (Toggle* toggle = musicToggle.get()) toggle->setIsOnWithoutNotify(PlayerPrefsKey::MusicValue() > 0.0f);
  SetMixerLevel(musicMixerParameter, value);
}

void GameSceneUI::OnSoundValueChange(float value) {
  PlayerPrefsKey::SoundValue(value);
  if (Toggle* toggle = soundToggle.get()) toggle->setIsOnWithoutNotify(PlayerPrefsKey::SoundValue() > 0.0f);
  SetMixerLevel(soundMixerParameter, value);
}

void GameSceneUI::OnMusicToggleChange() {
  ToggleToSlider(musicToggle, musicSlider, [](float value) { PlayerPrefsKey::MusicValue(value); });
  if (!musicSlider) OnMusicValueChange(PlayerPrefsKey::MusicValue());
}

void GameSceneUI::OnSoundToggleChange() {
  ToggleToSlider(soundToggle, soundSlider, [](float value) { PlayerPrefsKey::SoundValue(value); });
  if (!soundSlider) OnSoundValueChange(PlayerPrefsKey::SoundValue());
}

void GameSceneUI::RateButtonClick() {
  if (RateManager* rate = RateManager::Instance.get()) {
    rate->ManualRate();
    return;
  }
  UrlOpener::OpenURL("market://details?id=" + Application::identifier());
}

void GameSceneUI::ShareButtonClick() {
  if (!ScreenshotManager::Instance) {
    GameObject::create("ScreenshotManager")->addComponent<ScreenshotManager>();
  }
  if (ScreenshotManager* shots = ScreenshotManager::Instance.get()) shots->TakeScreenshot();
}

void GameSceneUI::ShowSettingsNativeAd() {
  MobileAdsManager* ads = MobileAdsManager::Instance.get();
  RectTransform* target = SettingsNativeAdPlacementTarget.get();
  if (ads != nullptr && target != nullptr) {
    ads->RenderNativeAd(target->screenRect(), AdNetworkPosition::BottomLeft);
  }
}

void GameSceneUI::HideSettingsNativeAd() {
  if (MobileAdsManager* ads = MobileAdsManager::Instance.get()) ads->HideNativeAd();
}

void GameSceneUI::OpenSettingsPanel() {
  if (!SettingsPanel || SettingsPanel->activeSelf()) return;
  SettingsPanel->setActive(true);
  PlayUiSound(UiSound::PanelOpen);
  NotifyOverlayPanelOpened();
  ShowSettingsNativeAd();
}

void GameSceneUI::CloseSettingsPanel() {
  if (!SettingsPanel || !SettingsPanel->activeSelf()) return;
  HideSettingsNativeAd();
  SettingsPanel->setActive(false);
  NotifyOverlayPanelClosed();
}

}  // namespace dogsim
