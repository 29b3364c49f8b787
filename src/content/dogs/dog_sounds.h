#pragma once

#include <memory>
#include <vector>

#include "content/dogs/dog_controller.h"

namespace dogsim {

class AudioClip;
class Resources;

/// The dogs' sound clips, loaded from the asset folder into the resources
/// under "Sounds/Dog/..."; a file that cannot be read is logged and left out.
namespace dog_sounds {

void registerDogSounds(Resources& resources);
/// The paw step clips that were loaded.
std::vector<std::shared_ptr<AudioClip>> steps(const Resources& resources);
/// The voice of the dog's animation states, from the loaded clips.
DogVoice voice(const Resources& resources);

}  // namespace dog_sounds
}  // namespace dogsim
