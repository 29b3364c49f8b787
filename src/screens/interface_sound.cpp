#include "screens/interface_sound.h"

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/engine/resources.h"
#include "screens/audio_manager.h"

namespace dogsim {

void PlayInterfaceSound(std::string_view path) {
  std::shared_ptr<AudioClip> clip = Resources::LoadAsset<AudioClip>(path);
  if (clip && AudioManager::main) AudioManager::main->PlaySound(clip);
}

void PlayScreenMusic(std::string_view path) {
  std::shared_ptr<AudioClip> clip = Resources::LoadAsset<AudioClip>(path);
  if (clip && AudioManager::main) AudioManager::main->PlayBackGroundMusic(clip);
}

}  // namespace dogsim
