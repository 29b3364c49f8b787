/*
 * Turns contacts of the trigger volume into bites and prop handling. Entering and staying contacts
 * both go through HitTest, which deals damage only while the animator is in an attack state, so
 * this class keeps no bite timer of its own. A prop that enters is remembered in corn, and
 * SetLickAction picks it up or drops it; isHornOn freezes corn while something is carried.
 */
#include "dog/player_attack_trigger.h"

#include "dog/animal_animator.h"
#include "dog/corn_controller.h"
#include "dog/damage_values.h"
#include "dog/player_move_controller.h"
#include "petcare/pet_care_manager.h"
#include "platform/animation/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/transform.h"
#include "platform/physics/collider.h"
#include "progression/level_reward_manager.h"
#include "world/scene_wild_animal_action.h"

namespace dogsim {
namespace {

constexpr float kRangeBoost = 1.3f;
constexpr float kAttackBoost = 1.2f;
constexpr float kCritFactor = 2.0f;

}  // namespace

void PlayerAttackTrigger::Start() {
  myAnimal = getComponentInParent<PlayerMoveController>();
  playerAnimator = getComponentInParent<AnimalAnimator>();
  if (LevelRewardManager::IsRewardUnlocked("AtkRange30")) {
    // Multiplies the existing scale, so a size already set on the object is kept and anything
    // parented under it grows too.
    transform().setLocalScale(transform().localScale() * kRangeBoost);
  }
}

CornController* PlayerAttackTrigger::PropOf(const Collider& other) const {
  return other.gameObject().getComponent<CornController>();
}

void PlayerAttackTrigger::OnTriggerEnter(Collider& other) {
  // While a prop is carried, corn must keep pointing at it, or the drop would release the wrong
  // one.
  if (CornController* prop = PropOf(other); prop != nullptr && !isHornOn) corn = prop;
  HitTest(other);
}

void PlayerAttackTrigger::OnTriggerStay(Collider& other) { HitTest(other); }

void PlayerAttackTrigger::HitTest(Collider& other) {
  // Only solid colliders count, so touching another object's trigger volume is no hit.
  if (other.isTrigger()) return;
  enemy = other.gameObject().getComponent<SceneWildAnimalAction>();
  SceneWildAnimalAction* animal = enemy.get();
  if (animal == nullptr || !Biting()) return;
  const PlayerMoveController* dog = myAnimal.get();
  const Vector3 dogPosition = dog != nullptr ? dog->transform().position() : transform().position();
  // Points from the centre of the animal's collider towards the dog, not along the bite.
  const Vector3 direction = dogPosition - other.bounds().center;
  animal->getDamaged(DamageValues(direction, DamageAmount()));
}

bool PlayerAttackTrigger::Biting() {
  AnimalAnimator* animator = playerAnimator.get();
  if (animator == nullptr) return false;
  const int tag = animator->AnimTag();
  return tag == Animator::stringToHash("Attack") || tag == Animator::stringToHash("Attack Melee");
}

void PlayerAttackTrigger::OnTriggerExit(Collider& other) {
  CornController* prop = PropOf(other);
  // A carried prop may leave the volume and stay held, and another prop leaving does not clear the
  // remembered one.
  if (prop != nullptr && !isHornOn && corn.get() == prop) corn.reset();
}

void PlayerAttackTrigger::SetLickAction() {
  CornController* prop = corn.get();
  if (prop == nullptr) return;
  if (isHornOn) {
    prop->SetMouseDown();
    // Forgets the dropped prop; here only OnTriggerEnter sets corn again.
    corn.reset();
    isHornOn = false;
    return;
  }
  Transform* mouth = hornParent.get();
  prop->SetMouseOn(mouth != nullptr ? *mouth : transform(), false);
  isHornOn = true;
}

float PlayerAttackTrigger::DamageAmount() const {
  const PlayerMoveController* dog = myAnimal.get();
  const float strength = dog != nullptr ? dog->attackStrength : 1.0f;
  const PetCareManager* careManager = PetCareManager::Instance.get();
  const float care = careManager != nullptr ? careManager->GetAttackMultiplier() : 1.0f;
  const float boost = LevelRewardManager::IsRewardUnlocked("AtkBoost20") ? kAttackBoost : 1.0f;
  // No random number is drawn without the reward, so the seeded sequence stays the same.
  const bool critical = LevelRewardManager::IsRewardUnlocked("CritChance") && Random::value() < kCritChance;
  // All factors multiply: strength 10 with the boost and a critical hit, the rest at 1, gives 10 *
  // 1.2 * 2 = 24.
  return damageMultiplier * strength * care * boost * (critical ? kCritFactor : 1.0f);
}

}  // namespace dogsim
