#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace dogsim {

class Collider;
class CornController;
class PlayerMoveController;
class Transform;

/// The trigger volume on the dog's head: it deals the dog's bites and lets
/// the dog pick up and drop small props.
class PlayerAttackTrigger : public Behaviour {
 public:
  static constexpr float kCritChance = 0.2f;

  /// Factor on the dog's strength.
  float damageMultiplier = 1.0f;
  /// Where a carried prop hangs (the dog's mouth).
  Ref<Transform> hornParent;
  bool isHornOn = false;
  /// The prop within reach, or carried.
  Ref<CornController> corn;
  Ref<PlayerMoveController> myAnimal;

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  /// Picks the prop within reach up, or drops the carried one.
  void SetLickAction();
  /// One bite's damage before the target's defence: strength, the care
  /// penalty for low sleep, "AtkBoost20" and, with "CritChance", a one-in-five double.
  float DamageAmount() const;

 private:
  CornController* PropOf(const Collider& other) const;
};

}  // namespace dogsim
