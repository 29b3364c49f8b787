/*
 * Plays its one clip at the set pitch on the source stored at entry.
 */
#include "dog/sound_behavior_single.h"

#include "platform/audio/audio_source.h"

namespace dogsim {

void SoundBehaviorSingle::PlaySound() {
  AudioSource* s = source.get();
  if (s == nullptr) return;
  s->clip = sound;
  s->pitch = pitch;
  s->play();
}

}  // namespace dogsim
