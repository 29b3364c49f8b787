/*
 * Holds the run's sound player and the free functions that find and play registered clips. Awake
 * lets one instance claim main, survive scene loads and subscribe to button presses and coin flow;
 * OnDestroy undoes this for that instance alone. Callers reach it through main or PlayUiSound, and
 * a missing source makes the playing methods do nothing.
 */
#include "screens/audio_manager.h"

#include "core/player_prefs_key.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/run_statics.h"
#include "platform/engine/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_system.h"
#include "screens/button_sound.h"

namespace dogsim {

Ref<AudioManager> AudioManager::main;

namespace {

// Clears the static reference with the other run statics, so the first manager of a later run is
// not measured against an old one.
const RunStaticsRegistrar kResetMain{[] { AudioManager::main.reset(); }};

}  // namespace

std::string_view UiSoundPath(UiSound sound) {
  switch (sound) {
    case UiSound::Click:
      return "Sounds/UI/Click";
    case UiSound::Coin:
      return "Sounds/UI/Coin";
    case UiSound::Unlock:
      return "Sounds/UI/Unlock";
    case UiSound::Denied:
      return "Sounds/UI/Denied";
    case UiSound::PanelOpen:
      return "Sounds/UI/PanelOpen";
  }
  // Reached only by a value outside the enum, such as a cast integer; it falls back to the click.
  return "Sounds/UI/Click";
}

std::string MusicPath(std::string_view screenName) { return "Sounds/Music/" + std::string(screenName); }

std::shared_ptr<AudioClip> MusicFor(std::string_view screenName) {
  return Resources::LoadAsset<AudioClip>(MusicPath(screenName));
}

void PlayUiSound(UiSound sound) {
  AudioManager* player = AudioManager::main.get();
  AudioSource* source = player != nullptr ? player->uiSource.get() : nullptr;
  if (source == nullptr) return;
  if (std::shared_ptr<AudioClip> clip = Resources::LoadAsset<AudioClip>(UiSoundPath(sound))) {
    source->playOneShot(std::move(clip));
  }
}

void AudioManager::Awake() {
  // A duplicate leaves before it subscribes, so presses and coins are not sounded twice.
  if (main && main.get() != this) {
    Destroy(&gameObject());
    return;
  }
  main = this;
  SceneManager::DontDestroyOnLoad(gameObject());
  // Buttons that carry their own ButtonSound click through it already.
  if (UiSystem* ui = UiSystem::current()) {
    pressHandle_ = ui->onButtonPressed().add([this](Button& button) {
      if (button.getComponent<ButtonSound>() == nullptr) PlayButtonSound();
    });
  }
  coinFlowHandle_ = PlayerPrefsKey::OnCoinFlow.add([this](int coins, std::string_view, std::string_view) {
    // Only gains chime; a flow of zero or less stays silent.
    if (coins > 0) PlaySound("Gold");
  });
}

void AudioManager::OnDestroy() {
  // A duplicate is destroyed too, and must neither clear the real player's reference nor touch the
  // subscriptions.
  if (main.get() != this) return;
  main.reset();
  // Both handlers capture this, so they have to be removed before the object goes away.
  PlayerPrefsKey::OnCoinFlow.remove(coinFlowHandle_);
  if (UiSystem* ui = UiSystem::current()) ui->onButtonPressed().remove(pressHandle_);
}

void AudioManager::PlayBackGroundMusic(std::shared_ptr<AudioClip> clip) {
  AudioSource* source = backgroundSource.get();
  if (source == nullptr) return;
  source->clip = std::move(clip);
  if (source->clip) {
    source->play();
  } else {
    // A null clip lands here, so the result of MusicFor can be passed on unchecked and a screen
    // without music falls silent.
    source->stop();
  }
}

void AudioManager::PlaySound(std::shared_ptr<AudioClip> clip) {
  AudioSource* source = uiSource.get();
  if (source == nullptr) return;
  source->clip = std::move(clip);
  source->play();
}

void AudioManager::PlaySound(std::string_view clipName) {
  AudioSource* source = uiSource.get();
  if (source == nullptr) return;
  // Pointing at the member separates an unknown name, which warns, from a known name whose clip is
  // not set, which is silent.
  const std::shared_ptr<AudioClip>* named = nullptr;
  if (clipName == "Gold") {
    named = &coinsClip;
  } else if (clipName == "LevelUp") {
    named = &levelUpClip;
  } else {
    Log::warning("No This AudioClip");
    return;
  }
  if (*named) source->playOneShot(*named);
}

void AudioManager::PlayButtonSound() {
  AudioSource* source = buttonSource.get();
  if (source != nullptr && source->clip) source->play();
}

void AudioManager::SetMusicMute(bool mute) {
  if (AudioSource* source = backgroundSource.get()) source->mute = mute;
}

}  // namespace dogsim
