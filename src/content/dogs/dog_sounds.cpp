/*
 * Loads the dogs' sound files into the resources and later collects them into the step list and
 * the voice. The tables tie each file to its resource path, and both halves read the same tables.
 * registerDogSounds has to run before steps or voice, which only look up what was stored.
 */
#include "content/dogs/dog_sounds.h"

#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_clip_loader.h"
#include "platform/engine/resources.h"

namespace dogsim::dog_sounds {
namespace {

// `path` is the key in the resources, `file` the name given to the asset loader.
struct SoundFile {
  const char* path;
  const char* file;
};

constexpr SoundFile kSteps[] = {{"Sounds/Dog/Step1", "sounds/step1.wav"},
                                {"Sounds/Dog/Step2", "sounds/step2.wav"},
                                {"Sounds/Dog/Step3", "sounds/step3.wav"},
                                {"Sounds/Dog/Step4", "sounds/step4.wav"}};
constexpr SoundFile kBarks[] = {{"Sounds/Dog/Bark1", "sounds/bark1.wav"},
                                {"Sounds/Dog/Bark2", "sounds/bark2.wav"}};
constexpr SoundFile kYelp{"Sounds/Dog/Yelp", "sounds/yelp.wav"};
constexpr SoundFile kSnore{"Sounds/Dog/Snore", "sounds/snore.wav"};
constexpr SoundFile kSplash{"Sounds/Dog/Splash", "sounds/splash.wav"};

void load(Resources& resources, const SoundFile& sound) {
  // When loading yields no clip, nothing is added under the path, so later lookups do not meet an
  // empty entry.
  if (std::shared_ptr<AudioClip> clip = AudioClipLoader::loadAsset(sound.file)) {
    resources.add<AudioClip>(sound.path, std::move(clip));
  }
}

// Keeps the table's order but drops clips that are not found, so the result can be shorter than N
// or empty: with one step file missing, three clips come back.
template <std::size_t N>
std::vector<std::shared_ptr<AudioClip>> loaded(const Resources& resources, const SoundFile (&sounds)[N]) {
  std::vector<std::shared_ptr<AudioClip>> out;
  for (const SoundFile& s : sounds) {
    if (auto clip = resources.find<AudioClip>(s.path)) out.push_back(std::move(clip));
  }
  return out;
}

}  // namespace

void registerDogSounds(Resources& resources) {
  for (const SoundFile& s : kSteps) load(resources, s);
  for (const SoundFile& s : kBarks) load(resources, s);
  for (const SoundFile& s : {kYelp, kSnore, kSplash}) load(resources, s);
}

std::vector<std::shared_ptr<AudioClip>> steps(const Resources& resources) {
  return loaded(resources, kSteps);
}

DogVoice voice(const Resources& resources) {
  DogVoice v;
  v.barks = loaded(resources, kBarks);
  // Single clips are stored just as the lookup returns them, unlike the barks, where an empty
  // result is dropped.
  v.yelp = resources.find<AudioClip>(kYelp.path);
  v.snore = resources.find<AudioClip>(kSnore.path);
  v.splash = resources.find<AudioClip>(kSplash.path);
  return v;
}

}  // namespace dogsim::dog_sounds
