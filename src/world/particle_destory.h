#pragma once

#include "platform/engine/behaviour.h"

namespace dogsim {

/// Removes a one-off effect's object `life_time` seconds after it starts.
class ParticleDestory : public Behaviour {
 public:
  bool isDestory = false;
  float life_time = 0.0f;

  void Start() override;
};

}  // namespace dogsim
