#include <memory>

#include "content/packages/package_templates.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_clip_loader.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "world/ambient_sound_manager.h"

namespace dogsim::package_templates {
namespace {

struct SoundFile {
  const char* path;
  const char* file;
};

constexpr SoundFile kBirds{"Sounds/Ambient/Birds", "sounds/ambient_birds.wav"};
constexpr SoundFile kCrickets{"Sounds/Ambient/Crickets", "sounds/ambient_crickets.wav"};
constexpr SoundFile kWater{"Sounds/Ambient/Water", "sounds/ambient_water.wav"};

/// The clip of a sound file, read on the first map that asks for it: the
/// loops are long, and most scenes have no outdoors to hear.
std::shared_ptr<AudioClip> Clip(const SoundFile& sound) {
  Resources& resources = Resources::current();
  if (auto loaded = resources.find<AudioClip>(sound.path)) return loaded;
  std::shared_ptr<AudioClip> clip = AudioClipLoader::loadAsset(sound.file);
  if (clip) resources.add<AudioClip>(sound.path, clip);
  return clip;
}

/// A looping source under the manager that starts silent; the manager
/// raises its volume when its sound is due.
AudioSource* Loop(GameObject& root, const char* name, const SoundFile& sound) {
  GameObject* object = GameObject::create(name, &root.transform());
  auto* source = object->addComponent<AudioSource>();
  source->clip = Clip(sound);
  source->loop = true;
  source->playOnAwake = false;
  source->volume = 0.0f;
  return source;
}

}  // namespace

void buildAmbient(GameObject& root) {
  auto* ambient = root.addComponent<AmbientSoundManager>();
  ambient->daySource = Loop(root, "Birds", kBirds);
  ambient->nightSource = Loop(root, "Crickets", kCrickets);
  ambient->waterSource = Loop(root, "Water", kWater);
}

}  // namespace dogsim::package_templates
