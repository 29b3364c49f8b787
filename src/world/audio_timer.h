#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace dogsim {

class AudioSource;

/// Plays a sound a while after the object appears (a bell, a bark in the
/// distance); switched off before then, it stays silent.
class audioTimer : public Behaviour {
 public:
  Ref<AudioSource> AudioFile;
  /// Seconds of game time before the sound.
  float StartTime = 0.0f;

  void OnEnable() override;
  void OnDisable() override;

 private:
  Routine PlayLater();

  RoutineId pending_;
};

}  // namespace dogsim
