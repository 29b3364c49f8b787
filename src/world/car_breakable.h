#pragma once

#include <memory>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/engine/vector3.h"

namespace dogsim {

class AudioClip;
class AudioSource;
class GameObject;
class MeshRenderer;
class Transform;
struct Collision;
struct ContactPoint;
struct Template;

/// A car the dog can ram to pieces: each ram plays a hit effect and sound
/// and takes hit points; low on them the car shows its dented model and
/// smoke, and at none it is swapped for its wreck with an explosion, a
/// break sound, an optional blast and a reward. Replacement models and
/// effects are made once at start and only moved and switched on later.
/// The dog's movement controller calls `Damage` with its own contact, so
/// the record's object, body and masses are the car's.
class CarBreakable : public Behaviour {
 public:
  /// Hit points from which the dented model shows.
  static constexpr float kDentedHp = 30.0f;

  /// Speed the ram loses against a kinematic car.
  float CollisionForce = 0.0f;
  /// Without hit points the first ram wrecks the car.
  bool UseHp = true;
  float MaxHp = 100.0f;
  /// The first is the damage smoke, the second-to-last the hit effect, the
  /// last the wreck effect.
  std::vector<const Template*> CollisionPrefabs;
  const Template* ExplosiveEffectsPrefabs = nullptr;
  /// Where the damage smoke sits; without it, at the contact point.
  Ref<Transform> VehicleSmokeTrans;
  std::vector<std::shared_ptr<AudioClip>> CollisionSounds;
  std::vector<std::shared_ptr<AudioClip>> BreakingSounds;
  /// The first is the dented model, the last the wrecked one.
  std::vector<const Template*> BrokenPrefabs;
  bool ApplyExplosionForce = false;
  float ExplosionForce = 0.0f;
  float ExplosionRadius = 0.0f;

  float currentHp = 0.0f;
  bool broken = false;
  /// The dented model is shown.
  bool damageEffect = false;
  Ref<GameObject> otherCol;
  Vector3 otherOrgVel;
  Vector3 otherAddVelocity;
  Ref<AudioSource> CollisionAudio;
  Ref<AudioSource> BreakAudio;
  Ref<Transform> PrespawnedDamage;
  Ref<Transform> PrespawnedBroken;
  std::vector<Ref<Transform>> PrespawnedCollisionObjects;

  void Start() override;

  /// One ram of the dog, with the dog's contact record.
  void Damage(const Collision& collision);
  void AddDamageEffect(const Collision& collision);
  void BrakeObject(const Collision& collision);

 private:
  void AddSources();
  void PrespawnModels();
  void PrespawnEffects();
  void PlayHitEffect(const Collision& collision);
  void PlayHitSound();
  /// Hit points lost to the ram; false when the car is still standing.
  bool TakeHitPoints(const Collision& collision);
  void PushKinematic(const Collision& collision);
  void SendQuestMessages();
  void PlayBreakSound();
  void Blast();
  void HideOwnModel();
  /// Moves a prespawned model under the car, on the car's placement, and shows it.
  void ShowModel(Transform* model);
  /// The hit and wreck effects are the last two entries.
  bool HasHitAndWreckEffects() const;
  Transform* EffectAt(std::size_t index) const;

  /// The car's own renderers, taken before any replacement moves under it.
  std::vector<Ref<MeshRenderer>> ownRenderers_;
};

}  // namespace dogsim
