#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace dogsim {

class PlayerMoveController;

/// The dog's level, experience and health in an outdoor map. Experience
/// climbs the level table (a full heal on every level-up); wild animals and
/// hunger cost health; at 0 or below the dog dies until the HUD revives it.
/// Level and experience are stored; health starts full in every map. The
/// last one created is `Instance`.
class Player : public Behaviour {
 public:
  static Ref<Player> Instance;

  /// The dog's movement controller; the one on this object when not set.
  Ref<PlayerMoveController> playerMove;
  /// May go below 0 after an attack.
  int CurrentHealth = 0;
  /// Seconds after a hit during which further attacks are ignored.
  float damageDelay = 0.5f;
  bool death = false;
  bool isTakingDamage = false;
  float hpRegenTimer = 0.0f;
  int MaxLevel = 50;
  int CurrentLevel = 1;
  float CurrentExp = 0.0f;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  bool Death() const { return death; }
  /// Writing true also plays the movement controller's death.
  void Death(bool value);
  float Health() const { return static_cast<float>(CurrentHealth); }
  int MaxHealth() const;
  /// Experience needed to leave the current level.
  float MaxExp() const;

  void AddLevelExp(float value);
  void AddLevel();
  /// An attack: ignored while dead or within `damageDelay` of the last hit.
  void GetDamaged(float amount);
  /// Hunger: no grace window, clamped at 0.
  void ApplyPetCareDamage(float amount);
  /// +50 health, never leaving the dog at 0 or below.
  void Revive();
  void UpdateMainUI();
  void ChangeBloodBar();

 private:
  void Die();
  void StepRegeneration(float dt);
  /// Ends the grace window once its time has come; a timestamp, so nothing
  /// that stops early can leave the dog untouchable.
  void RefreshDamageWindow();

  double damageWindowEnd_ = 0.0;
};

}  // namespace dogsim
