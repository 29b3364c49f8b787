/*
 * Builds the object that plays the game's sound, and computes its level-up tune from sine waves.
 * One mixer carries a Music and a Sound group, and each source made here is routed to one of them,
 * so an exposed volume governs a whole group. The coin and click clips are fetched from Resources
 * by path, so the sound library has to be registered first.
 */
#include "content/sound/sound_player.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "screens/audio_manager.h"

namespace dogsim {
namespace {

constexpr int kRate = 22050;

struct Note {
  float hz;
  float start;
  float length;
};

/// Soft sine notes with a quick attack and a fading tail.
std::shared_ptr<AudioClip> Tune(const std::string& name, float seconds, std::vector<Note> notes, float gain) {
  return AudioClip::generate(name, seconds, 1, kRate, [notes = std::move(notes), gain](int frame) {
    const float t = static_cast<float>(frame) / kRate;
    float sample = 0.0f;
    for (const Note& n : notes) {
      const float local = t - n.start;
      if (local < 0.0f || local > n.length) continue;
      // Rises in a straight line over the first 10 ms, which avoids a click at the start, while
      // the exponential falls to about 0.05 by the note's end, where the note is cut off.
      const float envelope = std::min(local / 0.01f, 1.0f) * std::exp(-3.0f * local / n.length);
      sample += std::sin(2.0f * std::numbers::pi_v<float> * n.hz * local) * envelope;
    }
    return sample * gain;
  });
}

// Puts the source on a child object of its own, with playOnAwake off so that it does not start by
// itself.
AudioSource& Source(GameObject& parent, const char* name, bool loop) {
  GameObject* object = GameObject::create(name, &parent.transform());
  AudioSource* source = object->addComponent<AudioSource>();
  source->playOnAwake = false;
  source->loop = loop;
  return *source;
}

}  // namespace

void buildSoundPlayerObject() {
  GameObject* object = GameObject::create("AudioManager");
  auto* player = object->addComponent<AudioManager>();
  // The home screen's volume sliders drive these two exposed levels.
  player->mixer = std::make_shared<AudioMixer>("GameMixer");
  auto music = player->mixer->addGroup("Music");
  player->soundGroup = player->mixer->addGroup("Sound");
  player->mixer->exposeParameter("MusicVolume", music);
  player->mixer->exposeParameter("SoundVolume", player->soundGroup);
  player->backgroundSource = &Source(*object, "Music", true);
  player->backgroundSource->volume = 0.35f;
  player->backgroundSource->outputAudioMixerGroup = music;
  player->uiSource = &Source(*object, "Sound", false);
  player->uiSource->outputAudioMixerGroup = player->soundGroup;
  AudioSource& button = Source(*object, "Button", false);
  button.outputAudioMixerGroup = player->soundGroup;
  button.clip = Resources::LoadAsset<AudioClip>(UiSoundPath(UiSound::Click));
  player->buttonSource = &button;
  player->coinsClip = Resources::LoadAsset<AudioClip>(UiSoundPath(UiSound::Coin));
  // At most two notes overlap, for example the first and second from 0.15 to 0.2 s, so a gain of
  // 0.5 keeps the sum within 1. The last note ends at 0.45 + 0.45 = 0.9 s, the clip's length.
  player->levelUpClip = Tune(
      "LevelUp", 0.9f,
      {{523.0f, 0.0f, 0.2f}, {659.0f, 0.15f, 0.2f}, {784.0f, 0.3f, 0.2f}, {1047.0f, 0.45f, 0.45f}}, 0.5f);
}

std::shared_ptr<AudioClip> outdoorMusic() { return MusicFor(SceneManager::activeSceneName()); }

}  // namespace dogsim
