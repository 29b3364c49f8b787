#pragma once

#include <memory>

#include "content/dogs/dog_look.h"

namespace dogsim {

struct AnimationClip;

/// The keyframed clips of one dog's figure. Turns are the same for every
/// dog; shifts (bobbing, lying down) follow the dog's own heights.
struct DogClips {
  /// Breathing and a wagging tail.
  std::shared_ptr<const AnimationClip> idle;
  /// Looking about, wagging slowly.
  std::shared_ptr<const AnimationClip> idleLook;
  std::shared_ptr<const AnimationClip> sit;
  std::shared_ptr<const AnimationClip> sleep;
  std::shared_ptr<const AnimationClip> walk;
  std::shared_ptr<const AnimationClip> run;
  std::shared_ptr<const AnimationClip> jump;
  std::shared_ptr<const AnimationClip> swim;
  std::shared_ptr<const AnimationClip> bite;
  std::shared_ptr<const AnimationClip> bark;
  std::shared_ptr<const AnimationClip> eat;
  std::shared_ptr<const AnimationClip> happy;
  std::shared_ptr<const AnimationClip> hurt;
  std::shared_ptr<const AnimationClip> death;
};

DogClips makeDogClips(const DogLook& look);

}  // namespace dogsim
