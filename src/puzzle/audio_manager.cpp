/*
 * Plays the puzzle's music and effects through two scene sources. The sources must be set before
 * Awake, as it copies the stored volumes into them once; a missing source is skipped throughout.
 */
#include "puzzle/audio_manager.h"

#include "platform/audio/audio_source.h"
#include "puzzle/puzzle_prefs.h"

namespace dogsim::puzzle {

void AudioManager::Awake() {
  MusicVolume = PuzzlePrefs::MusicVolume();
  SFXVolume = PuzzlePrefs::SoundVolume();
  if (AudioSource* music = _musicPlaybackSource.get()) music->volume = MusicVolume;
  if (AudioSource* sfx = _sfxPlaybackSource.get()) sfx->volume = SFXVolume;
}

void AudioManager::PlaySFXSound(const std::shared_ptr<AudioClip>& clip) {
  AudioSource* sfx = _sfxPlaybackSource.get();
  if (clip == nullptr || sfx == nullptr) return;
  sfx->playOneShot(clip);
}

void AudioManager::PlayMusic(std::shared_ptr<AudioClip> clip) {
  AudioSource* music = _musicPlaybackSource.get();
  // Returns before touching the source, so music already playing goes on.
  if (clip == nullptr || music == nullptr) return;
  music->clip = std::move(clip);
  music->play();
}

void AudioManager::ToggleSFX(bool on) {
  // Muting leaves the volume as it was.
  if (AudioSource* sfx = _sfxPlaybackSource.get()) sfx->mute = !on;
}

void AudioManager::ToggleMusic(bool on) {
  if (AudioSource* music = _musicPlaybackSource.get()) music->mute = !on;
}

}  // namespace dogsim::puzzle
