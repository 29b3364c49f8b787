/*
 * Plays a random clip on the source taken at state entry, and stays silent while that source is
 * disabled or no clips are set.
 */
#include "dog/sound_behavior.h"

#include "platform/audio/audio_source.h"
#include "platform/engine/random.h"

namespace dogsim {

void SoundBehavior::PlaySound() {
  AudioSource* s = source.get();
  if (s == nullptr || !s->enabled() || sounds.empty()) return;
  s->clip = sounds[static_cast<std::size_t>(Random::range(0, static_cast<int>(sounds.size())))];
  s->pitch = pitch;
  s->play();
}

}  // namespace dogsim
