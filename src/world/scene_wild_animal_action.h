#pragma once

#include "dog/damage_values.h"
#include "platform/engine/ref.h"
#include "platform/engine/vector3.h"
#include "world/scene_item_action.h"

namespace dogsim {

class Animator;
class NavMeshAgent;
class Player;
class Slider;
class SpawnAnimals;
class Transform;

/// A wild animal of an outdoor map: it idles, wanders to a random spot,
/// pursues the dog and bites it, or flees from it, as its sensors
/// (TriggerSensor) switch it. The dog's bites take its life; a killed animal
/// pays coins and experience, tells the quest engine and the kill counters,
/// drops a "CoinBurst" and is removed once out of view.
class SceneWildAnimalAction : public SceneItemAction {
 public:
  enum class State { Nono = 0, Wander = 1, Pursue = 2, Evade = 3 };

  /// Flee candidates tried before the animal gives up and stays where it is.
  static constexpr int kMaxFleeTries = 16;
  /// Wander samples: how far a random spot lies, and how many rays are tried.
  static constexpr float kWanderRange = 25.0f;
  static constexpr int kWanderSamples = 5;
  /// Below this height an animal has fallen out of the map.
  static constexpr float kLostHeight = -1000.0f;

  State m_state = State::Nono;
  bool Death = false;
  bool isTakingDamage = false;
  bool inmune = false;
  float defense = 0.0f;
  float life = 100.0f;
  float damageDelay = 0.5f;
  int value = 1;
  int score = 10;
  float evadeSpeed = 0.4f;
  float pursueSpeed = 0.5f;
  float pursueTargetDis = 5.0f;
  float damageMultiplier = 1.0f;
  float attackStrength = 10.0f;
  float attackIntervalMin = 2.0f;
  float attackIntervalMax = 4.0f;
  float attackTimer = 0.0f;
  bool OnlyFollow = false;
  Ref<Player> playerBlood;
  Ref<Transform> mmTransform;
  Ref<Animator> anim;
  Ref<NavMeshAgent> agent;
  Ref<SpawnAnimals> spawn;
  Ref<Slider> bloodBar;
  bool isFind = false;
  Ref<Transform> pursueTransform;
  Ref<Transform> evadeTransform;
  Vector3 hitPosition;

  void Awake() override;
  void FixedUpdate() override;
  void OpenBox() override {}

  /// The only way to change state; refused once dead.
  void SetState(Transform& trans, State state);
  /// One bite of the dog.
  void getDamaged(const DamageValues& DV);
  /// Leaves the spawner's list and destroys the animal.
  void DeathDestory();
  /// Straight-line distance to what is pursued; infinite without it.
  float TargetDistance() const;

  /// Where to flee to from `evadeTransform`: a step away, lengthened while
  /// the spot is blocked; the animal's own place after kMaxFleeTries.
  Vector3 Target();
  /// True when the ground below (x, z) near height y is not floor; a free
  /// spot's ground point is kept in `hitPosition`.
  bool DetectCollision(float x, float y, float z);
  /// A ground point up to kWanderRange away in x and z.
  Vector3 RandomPos() const;

 private:
  void EvadeStep();
  void PursueStep();
  void WanderStep();
  void BiteWhenDue();
  void RunAgent();
  void HaltAgent();
  bool OnSurface() const;
  void SetDestination(Vector3 target);
  void SetRun(bool run);
  void Trigger(const char* name);
  void ShowLife();
  void RefreshDamageWindow();
  void Die();
  void PayReward();

  double damageWindowEnd_ = 0.0;
};

}  // namespace dogsim
