#pragma once

#include "platform/engine/ref.h"
#include "world/scene_item_action.h"

namespace dogsim {

class GameObject;

/// A bone (or a box of bones) the dog collects by running into it.
class SceneBoneItem : public SceneItemAction {
 public:
  /// Shown when the bone is taken.
  Ref<GameObject> pickParticle;
  /// The glow around a bone waiting to be taken; hidden when it is.
  Ref<GameObject> IdleParticle;

  /// Collects the bone: its sound, it disappears, the pick effect shows,
  /// quest message 0 and the bone event. Only the first call counts; the
  /// dog's later contacts before its collider is off do nothing.
  void OpenBox() override;
  void GetReward() override {}

  bool collected() const { return collected_; }

 private:
  void Disappear();

  bool collected_ = false;
};

}  // namespace dogsim
