#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace dogsim {

class GameObject;

/// Lawn sprinklers: a small spray until the dog first runs through, then the
/// big spray for good.
class SprinklersControl : public Behaviour {
 public:
  Ref<GameObject> ParticleSmall;
  Ref<GameObject> ParticleBig;

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace dogsim
