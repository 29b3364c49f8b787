#include "screens/audio_manager.h"

#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/run_statics.h"
#include "platform/engine/scene_manager.h"

namespace dogsim {

Ref<AudioManager> AudioManager::main;

namespace {

const RunStaticsRegistrar kResetMain{[] { AudioManager::main.reset(); }};

}  // namespace

void AudioManager::Awake() {
  if (main && main.get() != this) {
    Destroy(&gameObject());
    return;
  }
  main = this;
  SceneManager::DontDestroyOnLoad(gameObject());
}

void AudioManager::OnDestroy() {
  if (main.get() == this) main.reset();
}

void AudioManager::PlayBackGroundMusic(std::shared_ptr<AudioClip> clip) {
  AudioSource* source = backgroundSource.get();
  if (source == nullptr) return;
  source->clip = std::move(clip);
  source->play();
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
  if (clipName == "Gold") {
    source->playOneShot(coinsClip);
  } else if (clipName == "LevelUp") {
    source->playOneShot(levelUpClip);
  } else {
    Log::warning("No This AudioClip");
  }
}

void AudioManager::PlayButtonSound() {
  if (AudioSource* source = buttonSource.get()) source->play();
}

void AudioManager::SetMusicMute(bool mute) {
  if (AudioSource* source = backgroundSource.get()) source->mute = mute;
}

}  // namespace dogsim
