/*
 * Gives items their default reward, a single sound, which derived classes can override.
 */
#include "world/scene_item_action.h"

#include "platform/audio/audio_source.h"

namespace dogsim {

void SceneItemAction::GetReward() {
  AudioSource* source = audioSource.get();
  if (source != nullptr && rewardClip) source->playOneShot(rewardClip);
}

}  // namespace dogsim
