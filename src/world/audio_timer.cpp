/*
 * Enabling starts the wait and disabling cancels it, so enabling again waits the full time.
 */
#include "world/audio_timer.h"

#include "platform/audio/audio_source.h"

namespace dogsim {

void audioTimer::OnEnable() { pending_ = startRoutine(PlayLater()); }

void audioTimer::OnDisable() {
  if (pending_) stopRoutine(pending_);
  pending_ = {};
}

Routine audioTimer::PlayLater() {
  co_await WaitForSeconds(StartTime);
  // Forgets the routine before playing, leaving OnDisable nothing to stop.
  pending_ = {};
  if (AudioSource* sound = AudioFile.get()) sound->play();
}

}  // namespace dogsim
