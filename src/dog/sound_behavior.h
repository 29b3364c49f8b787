#pragma once

#include <memory>
#include <vector>

#include "dog/sound_behavior_base.h"

namespace dogsim {

class AudioClip;

/// Plays one of several sounds on a state, picked at random each time.
class SoundBehavior : public SoundBehaviorBase {
 public:
  std::vector<std::shared_ptr<AudioClip>> sounds;

  void PlaySound() override;
};

}  // namespace dogsim
