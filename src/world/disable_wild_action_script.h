#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace dogsim {

class SceneWildAnimalAction;

/// Sits on a drawn part of a wild animal: out of view the animal's
/// behaviour pauses (and a dead animal is removed), in view it goes on.
class DisableWildActionScript : public Behaviour {
 public:
  Ref<SceneWildAnimalAction> itemScript;

  void Awake() override;
  void OnBecameVisible() override;
  void OnBecameInvisible() override;
};

}  // namespace dogsim
