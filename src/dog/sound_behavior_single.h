#pragma once

#include <memory>

#include "dog/sound_behavior_base.h"

namespace dogsim {

class AudioClip;

/// Plays one sound on a state (a bark on the bite, a yelp when hurt).
class SoundBehaviorSingle : public SoundBehaviorBase {
 public:
  std::shared_ptr<AudioClip> sound;

  void PlaySound() override;
};

}  // namespace dogsim
