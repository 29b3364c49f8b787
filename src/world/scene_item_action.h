#pragma once

#include <memory>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace dogsim {

class AudioClip;
class AudioSource;

/// What a scene item is; only `DriveCar` changes behaviour (the dog's drive
/// button acts only on such an item).
enum class SceneItemType {
  None = 0,
  NPC = 1,
  ParkBench = 2,
  DriveCar = 3,
  MoveCar = 4,
  FireHydrant = 5,
  Box = 6,
  Bone = 7
};

/// The base of the outdoor map's interactive items: the dog runs into one
/// (or presses drive at one) and its `OpenBox` reacts.
class SceneItemAction : public Behaviour {
 public:
  SceneItemType itemType = SceneItemType::None;
  Ref<AudioSource> audioSource;
  std::shared_ptr<AudioClip> rewardClip;

  /// Plays the reward sound once when both sound fields are set.
  virtual void GetReward();
  /// What the item does when the dog reaches it; nothing for the base.
  virtual void OpenBox() {}
};

}  // namespace dogsim
