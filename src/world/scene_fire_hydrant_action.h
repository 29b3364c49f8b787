#pragma once

#include "platform/engine/ref.h"
#include "world/scene_item_action.h"

namespace dogsim {

class GameObject;

/// A fire hydrant that sprays once the dog runs into it, and keeps spraying.
class SceneFireHydrantAction : public SceneItemAction {
 public:
  Ref<GameObject> waterFX;

  void OpenBox() override;
};

}  // namespace dogsim
