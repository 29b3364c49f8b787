/*
 * Runs the puzzle menu's volumes, settings panel, ads and scene changes. A volume takes the same
 * path whether it comes from the stored settings or a slider: the handler clamps it, picks the
 * button picture, stores it and sets the audio source. The banner shows while the settings panel
 * is closed and gives way to the native ad while it is open. Ad calls are skipped when there is no
 * ads manager.
 */
#include "puzzle/ui_drag_menu.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/services/native_overlay_ad.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "puzzle/puzzle_prefs.h"
#include "services/ads/mobile_ads_manager.h"

namespace dogsim {
namespace {

float Clamped(float value) { return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 1.0f; }

/// The muted picture at or below the muted volume, the normal one above it.
void ShowVolumePicture(Image* button, const std::vector<std::shared_ptr<Sprite>>& sprites, float volume) {
  if (button == nullptr) return;
  // A volume of 0.005 picks index 1 and 0.02 picks index 0; if the list is too short for the
  // index, the button keeps its picture.
  const std::size_t wanted = volume <= UIDragMenu::kMutedVolume ? 1 : 0;
  if (wanted >= sprites.size()) {
    Log::warning("[UIDragMenu] no volume picture " + std::to_string(wanted));
    return;
  }
  button->setSprite(sprites[wanted]);
}

void ApplyToSource(AudioSource* source, float volume) {
  if (source != nullptr) source->volume = volume;
}

}  // namespace

void UIDragMenu::Start() {
  if (MobileAdsManager* ads = MobileAdsManager::Instance.get()) ads->ShowBannerAds(TextAnchor::LowerCenter);
  Time::setTimeScale(1.0f);
  SetMusicValue(PuzzlePrefs::MusicVolume());
  SetSoundValue(PuzzlePrefs::SoundVolume());
}

void UIDragMenu::SetMusicValue(float value) {
  // The slider is set without notifying, so the handler runs once, through the direct call below,
  // and runs even when there is no slider.
  if (Slider* slider = MusicSlider.get()) slider->setValueWithoutNotify(Clamped(value));
  OnMusicValueChanged(value);
}

void UIDragMenu::SetSoundValue(float value) {
  if (Slider* slider = SoundSlider.get()) slider->setValueWithoutNotify(Clamped(value));
  OnSoundValueChanged(value);
}

void UIDragMenu::OnMusicValueChanged(float value) {
  const float volume = Clamped(value);
  ShowVolumePicture(MusicButton.get(), MusicSprites, volume);
  PuzzlePrefs::MusicVolume(volume);
  ApplyToSource(MusicAudio.get(), volume);
}

void UIDragMenu::OnSoundValueChanged(float value) {
  const float volume = Clamped(value);
  ShowVolumePicture(SoundButton.get(), SoundSprites, volume);
  PuzzlePrefs::SoundVolume(volume);
  ApplyToSource(SoundAudio.get(), volume);
}

void UIDragMenu::ShowSettingPanel(bool isShow) {
  PlayClick();
  MobileAdsManager* ads = MobileAdsManager::Instance.get();
  if (ads != nullptr && isShow) ads->HideBannerAds();
  if (ads != nullptr && !isShow) ads->ShowBannerAds(TextAnchor::LowerCenter);
  // The panel is switched before the native ad is placed, so the target's rectangle is read with
  // the panel already active.
  if (GameObject* panel = SettingPanel.get()) panel->setActive(isShow);
  if (ads != nullptr && isShow) ShowNativeAd(*ads);
  if (ads != nullptr && !isShow) ads->HideNativeAd();
}

void UIDragMenu::ShowNativeAd(MobileAdsManager& ads) {
  if (RectTransform* target = SettingsNativeAdPlacementTarget.get()) {
    ads.RenderNativeAd(target->screenRect(), AdNetworkPosition::BottomLeft);
  }
}

void UIDragMenu::ExitGame() {
  PlayClick();
  MobileAdsManager* ads = MobileAdsManager::Instance.get();
  // Without an ads manager the scene is loaded here; with one, the scene name goes to the
  // interstitial call and this method loads nothing itself.
  if (ads == nullptr) {
    SceneManager::LoadScene("SelectScene");
    return;
  }
  ads->HideBannerAds();
  ads->ShowInterstitialAds("SelectScene");
}

void UIDragMenu::EnterGame(std::string_view TextureName) {
  PlayClick();
  // The name must be stored before the scene loads, because the puzzle screen reads it back from
  // the settings in its Start.
  PuzzlePrefs::TextureName(TextureName);
  if (MobileAdsManager* ads = MobileAdsManager::Instance.get()) ads->HideBannerAds();
  SceneManager::LoadScene("PuzzleGame");
}

void UIDragMenu::PlayClick() {
  AudioSource* source = SoundAudio.get();
  if (source != nullptr && ClickClip != nullptr) source->playOneShot(ClickClip);
}

}  // namespace dogsim
