#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace dogsim {

class AnimalAnimator;
class Collider;
class CornController;
class PlayerMoveController;
class SceneWildAnimalAction;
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
  /// The wild animal last touched.
  Ref<SceneWildAnimalAction> enemy;
  Ref<AnimalAnimator> playerAnimator;

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  /// Bites again whenever the animal's damage window has passed, while the bite lasts.
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  /// Picks the prop within reach up, or drops the carried one.
  void SetLickAction();
  /// One bite's damage before the target's defence: strength, the care
  /// penalty for low sleep, "AtkBoost20" and, with "CritChance", a one-in-five double.
  float DamageAmount() const;

 private:
  CornController* PropOf(const Collider& other) const;
  /// Hands a wild animal's body within reach one bite, while a bite state plays.
  void HitTest(Collider& other);
  bool Biting();
};

}  // namespace dogsim
