#pragma once

#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace dogsim {

class Transform;

/// Places a companion dog ("OutDoor/Partner") at each of its spots when the
/// map starts; the "Quorvel" edition scales them like the player's dog.
class LoadPartner : public Behaviour {
 public:
  std::vector<Ref<Transform>> partnerTrans;
  bool ScalePlayer = false;
  float playerScale = 1.0f;

  void Start() override;
};

}  // namespace dogsim
